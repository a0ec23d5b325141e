// SPDX-License-Identifier: GPL-3.0-or-later
// The user's editor of the dated rate tables, without widgets: zeiritu (the consumption-tax
// rates by date) and keikasoti (the share of purchase tax credited for purchases without a
// qualified invoice). When the law changes (a new rate, a new step of the transitional
// credit) the user adds a row here; no code changes.
//
// The editor keeps every cell as the text shown, so a half-typed row survives until it is
// saved. 保　存 checks every row of both tables first: a fault is shown naming the table, the
// line and the column, and nothing is stored. A sound set replaces both tables in one
// transaction; the rates are numbered again in the order of their first day.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace k9 {
class Database;
class Prompter;
} // namespace k9

namespace k9::tax {

enum class RateTableTab { Rates = 0, Transitional = 1 };

// The columns of each table as the screen shows them.
namespace ratecol {
enum Rates { Name = 0, From, To, Kind, Total, National, LocalNumerator, LocalDenominator, RateColumns };
enum Transitional { TFrom = 0, TTo, Percent, TransitionalColumns };
} // namespace ratecol

// The two texts of the 区分 column.
QString standardKindText(); // "標準"
QString reducedKindText();  // "軽減"

// A row that cannot be stored: where (row -1 when the fault is the table's as a whole) and
// the message naming the table, line and column.
struct RateTableFault {
    RateTableTab tab = RateTableTab::Rates;
    int row = -1;
    int column = 0;
    QString message;
};

class RateTableEditor {
public:
    // Reads both tables of the data folder. Raises StoreError.
    explicit RateTableEditor(Database& aaa);

    static QString tabCaption(RateTableTab tab); // "税率", "経過措置（適格請求書のない仕入）"
    static QStringList columnCaptions(RateTableTab tab);

    int rowCount(RateTableTab tab) const;
    int columnCount(RateTableTab tab) const;
    QString cell(RateTableTab tab, int row, int column) const;
    void setCell(RateTableTab tab, int row, int column, const QString& text);
    // A blank row at the end (a rate row preset to 標準); its index.
    int addRow(RateTableTab tab);
    void removeRow(RateTableTab tab, int row);
    // Changed since loaded or saved.
    bool modified() const { return m_modified; }

    // The first fault of the rows; nullopt when every row is sound.
    std::optional<RateTableFault> problem() const;
    // The fault the last 保　存 refused (the screen puts the cursor on its cell).
    const std::optional<RateTableFault>& lastFault() const { return m_fault; }
    // 保　存: false, with the fault shown as a warning and nothing stored, when a row is not
    // sound or the write failed (the error shown); otherwise both tables are replaced in one
    // transaction and the rows read back.
    bool save(Prompter& prompter);
    // Reads the stored rows again, dropping every change.
    void reload();
    // Closing the screen: with changes, "変更したデータを保存しますか。" (Yes saves, No drops
    // them, Cancel stays). False when the screen should stay open.
    bool confirmClose(Prompter& prompter);

private:
    std::vector<QStringList>& rows(RateTableTab tab);
    const std::vector<QStringList>& rows(RateTableTab tab) const;
    void store();

    Database& m_aaa;
    std::vector<QStringList> m_rates;
    std::vector<QStringList> m_transitional;
    bool m_modified = false;
    std::optional<RateTableFault> m_fault;
};

// A rate typed as a percentage ("10", "7.8", "6.24", "６．２４") in hundredths of a percent;
// nullopt for anything else (more than two decimals, a sign, more than 100 %).
std::optional<int> parsePercentHundredths(const QString& text);
// Hundredths of a percent as the editor shows them: 1000 → "10", 624 → "6.24", 630 → "6.3".
QString percentText(int hundredths);

} // namespace k9::tax
