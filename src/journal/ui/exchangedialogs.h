// SPDX-License-Identifier: GPL-3.0-or-later
// The exchange screens: the voucher CSV screen (ＣＳＶ入力・出力) and the office CSV screen
// (CSV伝票入力), opened from the voucher list with its selected unit; the unit data exchange
// (部門データの入力・出力) and the conversion export (Zソフトへの変換用にCSV出力) of the main
// menu. Each only maps its widgets to its state (journal/exchangescreens.h).
#pragma once

#include "journal/exchangescreens.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QTableWidget;

namespace k9 {

class Prompter;
struct Session;

class VoucherCsvDialog : public QDialog {
    Q_OBJECT
public:
    VoucherCsvDialog(Session& session, Prompter& prompter, int unit, const QString& unitName,
                     QWidget* parent = nullptr);
    VoucherCsvState& state() { return m_state; }

private:
    void takeFields();
    VoucherCsvState m_state;
    QLineEdit* m_from = nullptr;
    QLineEdit* m_to = nullptr;
    QButtonGroup* m_mode = nullptr;
};

class OfficeCsvDialog : public QDialog {
    Q_OBJECT
public:
    OfficeCsvDialog(Session& session, Prompter& prompter, QWidget* parent = nullptr);
    OfficeCsvState& state() { return m_state; }

private:
    void takeFields();
    OfficeCsvState m_state;
    QLineEdit* m_from = nullptr;
    QLineEdit* m_to = nullptr;
    QComboBox* m_unit = nullptr;
};

class UnitExchangeDialog : public QDialog {
    Q_OBJECT
public:
    UnitExchangeDialog(Session& session, Prompter& prompter, QWidget* parent = nullptr);
    UnitExchangeState& state() { return m_state; }

protected:
    void done(int result) override;

private:
    void takeFields();
    UnitExchangeState m_state;
    Prompter& m_prompter;
    QTableWidget* m_grid = nullptr;
    QLineEdit* m_folder = nullptr;
};

class ConversionDialog : public QDialog {
    Q_OBJECT
public:
    ConversionDialog(Session& session, Prompter& prompter, QWidget* parent = nullptr);
};

} // namespace k9
