// SPDX-License-Identifier: GPL-3.0-or-later
// Previous-year figures (前年度実績): the closed year's result of each activity account of a
// unit, kept as Mkamoku.当初予算 (the roll-over stores it there) and shown by the statements
// as the comparison column. The editing rule, the recalculation of 予算 and of the subtotal
// rows with the budget roll-up's level rules and signs (engine/rollup.h), the totals, and
// unit 0 as the sum of the units in the total (the same membership rule as the opening
// balances), the lines between units eliminated as in the total.
#pragma once

#include "store/money.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace k9 {

class Database;

namespace yearend {

// The grid's filter: 全科目, 収　入 (FlgC 1), 支　出 (FlgC 0).
enum class ActivitySide { All, Receipts, Payments };

// One grid row: an Mkamoku row of the unit with FlgB 2.
struct PreviousYearRow {
    QString code;
    QString name;
    std::optional<int> flgA;
    int flgC = 0;
    int flgE = 0;
    int flgG = 0;
    Money figure; // 当初予算, shown as "前年度実績"
    Money budget; // 予算

    bool levelIs(int level) const { return flgA.has_value() && *flgA == level; }
};

// 借方合計 and 貸方合計: 予算 of the posting rows of each side. They differ by the closed
// year's net assets at its end: the 期首残高 rows (一般・指定正味財産期首残高, FlgG 112 and 132),
// which stand on the credit side, plus the year's change (receipts less payments).
struct PreviousYearTotals {
    Money debit;
    Money credit;
    Money opening; // 予算 of the 期首残高 rows, credit side plus, debit side minus
};

// The line under the totals that says why they differ: "借方・貸方の差額 D は、期首残高の行 O
// と当期の正味財産増減額 C の合計です。" (D = 貸方合計 − 借方合計, C = D − O); empty when the
// totals are equal.
QString previousYearTotalsNote(const PreviousYearTotals& totals);

// Editable: posting rows (FlgA 0) except FlgG 110 and FlgE 10; rows with FlgG 112 or 132 always.
bool previousYearEditable(const PreviousYearRow& row);

// Shown in blue: the heading and total rows (not FlgA 0), except the 期首残高 rows (FlgG 112
// and 132), which are typed like posting rows.
bool previousYearHeadingRow(const PreviousYearRow& row);

// The unit's activity accounts in code order, limited to one side when asked.
std::vector<PreviousYearRow> loadPreviousYearRows(Database& aaa, int unit,
                                                  ActivitySide side = ActivitySide::All);

// Sets one account's 前年度実績 (empty clears it). Raises K9Error when the unit has no such
// activity account or the cell may not be keyed.
void setPreviousYearFigure(Database& aaa, int unit, const QString& code, Money amount);

// Recalculation of the unit in one transaction: every activity row's 予算 = 当初予算 + 補正額１
// … ５ (empty when 0) with 前年度予算 and 予算増減額 emptied; then the subtotal rows over the nine
// columns 当初予算 … 予算増減額 (a FlgC 0 posting row counts negated). Returns the totals.
PreviousYearTotals recalcPreviousYear(Database& aaa, int unit);

// Unit 0: the activity rows' 当初予算 become the sums over the units in the total (blank where
// none has a value), the inter-unit accounts (FlgG 30), which the total eliminates, blank;
// then recalculated. One transaction.
PreviousYearTotals consolidatePreviousYear(Database& aaa,
                                           const std::function<void(int done, int of)>& progress = {});

} // namespace yearend
} // namespace k9
