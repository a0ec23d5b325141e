// SPDX-License-Identifier: GPL-3.0-or-later
// The budget of an accounting unit: the budget columns of its fund-statement lines (the
// unit's Mkamoku2 rows with FlgB 2) in the data folder, the correction switches of the data
// folder's Head, the recomputation of the current budget from the initial budget and the
// switched-on corrections, the roll-up over subtotal and total lines (the totals engine's
// passes over the budget columns), the debit and credit totals, and the total unit's budget
// as the sum of the units in the total. The budget screen, its printouts, the batch verbs
// and the voucher entry's budget popup read and write budgets only through here.
#pragma once

#include "store/money.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace k9 {
class Database;
}

namespace k9::budget {

// The eleven budget columns of Mkamoku2, in the order the roll-up walks them.
enum class BCol : int {
    Initial,     // 当初予算
    Correction1, // 補正額１ … 補正額５ (５ is kept but never shown, keyed or counted)
    Correction2,
    Correction3,
    Correction4,
    Correction5,
    Budget,       // 予算 = 当初予算 + the switched-on corrections
    PriorBudget,  // 前年度予算
    BudgetChange, // 予算増減額 = 予算 − 前年度予算
    NextYear,     // 次年度予算
    NextChange,   // 予算増減額２ = 次年度予算 − 予算
};
inline constexpr int kBudgetColumnCount = 11;

// The stored column name of each budget column, in BCol order.
const std::array<QString, kBudgetColumnCount>& budgetColumnNames();
inline const QString& columnName(BCol c) {
    return budgetColumnNames()[static_cast<int>(c)];
}

// One statement line of the unit's budget.
struct BudgetLine {
    long long sNo = 0;
    QString code; // blanks at either end removed
    QString name; // 科目名 as stored
    std::optional<int> flgA;
    int flgB = 0;
    int flgC = 0;
    int flgE = 0;
    int flgG = 0;
    std::array<Money, kBudgetColumnCount> values{};
    QString note;  // 注記: 備考 of the current year
    QString note2; // 注記２: 備考 of the next year

    Money& operator[](BCol c) { return values[static_cast<int>(c)]; }
    const Money& operator[](BCol c) const { return values[static_cast<int>(c)]; }
    bool levelIs(int level) const { return flgA.has_value() && *flgA == level; }
    // An input line: FlgA 0, or 10 (a balance line keyed directly).
    bool isInput() const { return levelIs(0) || levelIs(10); }
    // A heading: FlgA empty or 9; it shows no figures.
    bool isHeading() const { return !flgA.has_value() || *flgA == 9; }
};

// For the totals engine's roll-up passes (engine/rollup.h).
inline Money* rollupCells(BudgetLine& line) {
    return line.values.data();
}

// The four correction switches Head.chk1 … chk4: a correction counts in 予算 only while its
// switch is on.
struct CorrectionSwitches {
    std::array<bool, 4> on{true, true, true, true};
    bool operator==(const CorrectionSwitches&) const = default;
};

// Reads the switches of the data folder's Head, first storing true into every empty one (as
// the budget screen does when it opens). Raises StoreError.
CorrectionSwitches readCorrectionSwitches(Database& aaa);
void writeCorrectionSwitches(Database& aaa, const CorrectionSwitches& switches);

// The unit's budget lines (B_ID = unit, FlgB = 2) in SNo order. Raises StoreError.
std::vector<BudgetLine> loadBudget(Database& aaa, int unit);

// The computed columns of one line from its keyed ones: 予算 = 当初予算 + the switched-on
// corrections 1–4, 予算増減額 = 予算 − 前年度予算, 予算増減額２ = 次年度予算 − 予算, each blank
// when 0.
void recomputeLine(BudgetLine& line, const CorrectionSwitches& switches);

// The whole roll-up (the budget screen's Calc): every line recomputed, then 小科目計,
// 中科目計/大科目計, block totals and the balance lines 6, 7 and 8 filled by the totals
// engine's passes over the eleven budget columns, then the zero normalisation: every blank
// column becomes 0, and a heading line has every column blank.
std::vector<BudgetLine> rollUp(std::vector<BudgetLine> lines, const CorrectionSwitches& switches);

// The four totals under the grids (Calc_kei): 予算 and 次年度予算 over the lines of FlgA 0,
// 10 or 8, debit-nature (FlgC 0) and credit-nature (FlgC 1) apart.
struct BudgetTotals {
    Money debit;      // 予算の借方合計, current year
    Money credit;     // 予算の貸方合計, current year
    Money nextDebit;  // next year
    Money nextCredit; // next year
    bool operator==(const BudgetTotals&) const = default;
};
BudgetTotals budgetTotals(const std::vector<BudgetLine>& lines);

// Writes the budget columns and both remarks of the lines back into the unit's rows, and
// turns the unit's blank 期首繰越, 前残高, 借方, 貸方 and 残高 into 0 (blank on headings), all
// in one transaction: on failure nothing is changed and StoreError is raised.
void saveBudget(Database& aaa, int unit, const std::vector<BudgetLine>& lines);

// Loads, rolls up and saves the unit's budget in one transaction; returns the lines.
std::vector<BudgetLine> recalculate(Database& aaa, int unit, const CorrectionSwitches& switches);

// The total unit's budget (Calc_Data0): the eleven budget columns of every unit-0 line are
// emptied and refilled with the sum of the same line (by SNo) over `units` (the units in the
// total, store/unitsintotal.h); a unit's line without a unit-0 line of its SNo is left out.
// One transaction. `progress`, when given, is called once per unit.
void rebuildTotalBudget(Database& aaa, const std::vector<int>& units,
                        const std::function<void(int unit)>& progress = {});

// The same over the units in the total as the register (BUMON) has them now.
void rebuildTotalBudget(Database& aaa);

// Input-line codes that occur on more than one of the lines of one nature (FlgC): such a code
// does not name one budget line. Each code once, in chart order.
QStringList duplicateCodes(const std::vector<BudgetLine>& lines);

// The message for codes that occur twice: "予算の科目コード 51110 が２行にあります。…".
QString duplicateCodesMessage(const QStringList& codes);

} // namespace k9::budget
