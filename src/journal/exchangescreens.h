// SPDX-License-Identifier: GPL-3.0-or-later
// What the exchange screens do, driven by tests without a window: the voucher CSV screen
// (ＣＳＶ入力・出力), the office CSV screen (CSV伝票入力), the unit data exchange (部門データの
// 入力・出力) and the conversion export (Z8変換CSV出力). Each asks for files and shows its
// messages through the prompter; a failure is reported and changes nothing.
#pragma once

#include "journal/journalimport.h"
#include "journal/unitexchange.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace k9 {

class Prompter;
struct Session;

// The settings row of the voucher CSV screen: P1, the import mode.
inline constexpr int kVoucherCsvRegistId = 501;

// A voucher number typed in a range field ("000000" … "999999"); nullopt when it is not one.
std::optional<int> typedVoucherNumber(const QString& text);

class VoucherCsvState {
public:
    // The unit the voucher list has selected: its number and name.
    VoucherCsvState(Session& session, Prompter& prompter, int unit, const QString& unitName);

    QString fromText, toText;
    JournalImportMode mode = JournalImportMode::Overwrite; // read from the settings row
    int unit() const { return m_unit; }
    const QString& unitName() const { return m_unitName; }
    // Under a serial per unit the screen names the unit the file is read into.
    bool showsUnit() const;

    // "CSV出力の実行": the range asked, the file written. True when a file was written.
    bool exportRange();
    // "ＣＳＶ入力": the file asked and imported in the chosen mode (the mode remembered).
    bool importFile();

private:
    Session& m_session;
    Prompter& m_prompter;
    int m_unit;
    QString m_unitName;
};

class OfficeCsvState {
public:
    OfficeCsvState(Session& session, Prompter& prompter);

    QString fromText = QStringLiteral("000000"), toText = QStringLiteral("999999");
    // The units of the list (code order) and the chosen one's index.
    struct UnitRow {
        int code = 0;
        QString name;
    };
    const std::vector<UnitRow>& units() const { return m_units; }
    int chosen = 0;

    bool exportRange();
    // "実　　行": the chosen unit becomes the session's, the file is imported.
    bool importFile();

private:
    Session& m_session;
    Prompter& m_prompter;
    std::vector<UnitRow> m_units;
};

class UnitExchangeState {
public:
    UnitExchangeState(Session& session, Prompter& prompter);

    struct Row {
        int code = 0;
        QString name;
        bool marked = false;
    };
    std::vector<Row> rows; // units 1..19
    QString folder;        // 入力・出力先のデータパス名
    QString title() const; // "データパス名【DataPath】"

    // "エクスポート（出力）" / "インポート（入力）": asked, then run. True when it ran.
    bool run(ExchangeDirection direction);
    // Closing: the marks and the folder are kept.
    void close();

private:
    std::vector<int> markedUnits() const;
    Session& m_session;
    Prompter& m_prompter;
};

// "CSV出力" of the conversion screen. True when the files were written.
bool runConversionExport(Session& session, Prompter& prompter);

} // namespace k9
