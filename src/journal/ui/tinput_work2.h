// SPDX-License-Identifier: GPL-3.0-or-later
// Voucher entry's "補助作業": the side-work screen TInput_Work2 and the three screens it
// opens, TdenpyoReNo (code changes), Tdenpyo_Bhenkou (moving vouchers to another unit) and
// Tdenpyo_Load (reading a period from another data folder). Thin views of the states of
// journal/sidework.h; every message goes through the prompter. Enter in an account-code field
// with a code shorter than a full one opens the account picker, as voucher entry does.
#pragma once

#include "journal/sidework.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace k9 {

// Screens of other subsystems the side-work screen opens; a button stays disabled while its
// opener is empty.
struct SideWorkOpeners {
    // "ＣＳＶ入力・出力" and the hidden CSV voucher import, with the entry's unit and its name.
    std::function<void(QWidget* parent, int unit, const QString& unitName)> csv;
    std::function<void(QWidget* parent, int unit, const QString& unitName)> csvImport;
    // "表示科目の設定".
    std::function<void(QWidget* parent)> displaySelection;
};

class TInput_Work2 : public QDialog {
    Q_OBJECT
public:
    TInput_Work2(Session& session, Prompter& prompter, SideWorkOpeners openers = {},
                 QWidget* parent = nullptr);

    SideWork& state() { return m_state; }
    // Tests run the screens it opens without exec().
    void setDialogRunner(std::function<void(QDialog&)> run) { m_runDialog = std::move(run); }
    QPushButton* button(const QString& objectName) const;
    // The hidden CSV import button appears on a double-click of an unlabeled spot.
    QPushButton* csvImportButton() const { return m_csvImport; }
    // The account picker Enter in "削除対象の科目コード" opens (科目選択 unless a test answers).
    void setPickers(EntryPickers pickers) { m_pickers = std::move(pickers); }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readInputs();
    void closeAfter(bool closes);

    Session& m_session;
    Prompter& m_prompter;
    SideWork m_state;
    SideWorkOpeners m_openers;
    EntryPickers m_pickers;
    std::function<void(QDialog&)> m_runDialog = [](QDialog& d) { d.exec(); };
    QRadioButton* m_serial = nullptr;
    QRadioButton* m_perUnit = nullptr;
    QCheckBox* m_range = nullptr;
    QLineEdit* m_deleteFrom = nullptr;
    QLineEdit* m_deleteTo = nullptr;
    QCheckBox* m_deleteAll = nullptr;
    QLineEdit* m_removeCode = nullptr;
    QLabel* m_removeName = nullptr;
    QComboBox* m_taxMode = nullptr;
    QLineEdit* m_taxFrom = nullptr;
    QLineEdit* m_taxTo = nullptr;
    QDateEdit* m_periodFrom = nullptr;
    QDateEdit* m_periodTo = nullptr;
    QLineEdit* m_changeFrom = nullptr;
    QLineEdit* m_changeTo = nullptr;
    QPushButton* m_csvImport = nullptr;
};

class TdenpyoReNo : public QDialog {
    Q_OBJECT
public:
    TdenpyoReNo(Session& session, Prompter& prompter, QWidget* parent = nullptr);
    CodeChangeState& state() { return m_state; }
    QTableWidget* grid() const { return m_grid; }
    QPushButton* button(const QString& objectName) const;
    // The account of "補助コードの付け替え" and the name shown beside it.
    QLineEdit* accountEdit() const { return m_account; }
    QLabel* accountNameLabel() const { return m_accountName; }
    // The account picker Enter in the account field opens (科目選択 unless a test answers).
    void setPickers(EntryPickers pickers) { m_pickers = std::move(pickers); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readInputs();
    void showRows();

    CodeChangeState m_state;
    EntryPickers m_pickers;
    QTableWidget* m_grid = nullptr;
    QCheckBox* m_allUnits = nullptr;
    QComboBox* m_unit = nullptr;
    QCheckBox* m_allPeriod = nullptr;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QLineEdit* m_account = nullptr;
    QLabel* m_accountName = nullptr;
};

class Tdenpyo_Bhenkou : public QDialog {
    Q_OBJECT
public:
    Tdenpyo_Bhenkou(Session& session, Prompter& prompter, QWidget* parent = nullptr);
    MoveState& state() { return m_state; }
    QLineEdit* fromEdit() const { return m_from; }
    QLineEdit* toEdit() const { return m_to; }
    QComboBox* sourceBox() const { return m_source; }
    QComboBox* targetBox() const { return m_target; }
    QPushButton* runButton() const { return m_run; }

private:
    MoveState m_state;
    QLineEdit* m_from = nullptr;
    QLineEdit* m_to = nullptr;
    QComboBox* m_source = nullptr;
    QComboBox* m_target = nullptr;
    QPushButton* m_run = nullptr;
};

class Tdenpyo_Load : public QDialog {
    Q_OBJECT
public:
    Tdenpyo_Load(Session& session, Prompter& prompter, const QDate& today, QWidget* parent = nullptr);
    LoadState& state() { return m_state; }
    QLineEdit* folderEdit() const { return m_folder; }
    QDateEdit* fromEdit() const { return m_from; }
    QDateEdit* toEdit() const { return m_to; }
    QPushButton* runButton() const { return m_run; }

protected:
    void done(int result) override;

private:
    void readInputs();

    LoadState m_state;
    QLineEdit* m_folder = nullptr;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QPushButton* m_run = nullptr;
};

} // namespace k9
