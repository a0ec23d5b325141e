// SPDX-License-Identifier: GPL-3.0-or-later
// The figures of the voucher entry's budget popup (TInput_Work3, "予算・累計額等の情報") for
// one unit and account, read straight from the data folder: the unit's account row, its
// budget line, and two sums over the unit's journal lines of the account (every date), so
// the popup answers without running the totals engine.
#pragma once

#include "store/money.h"

#include <QString>
#include <array>

namespace k9 {
class Database;
}

namespace k9::journal {

struct BudgetPopupFigures {
    QString unitText;    // "%3d %S": number and name without spaces; empty for an unknown unit
    QString accountText; // "%5s %s": code and name without spaces
    bool found = false;  // the unit's account row exists; otherwise no figures
    // "予　　　算", "執　行　額", "差　　　異" for an activity account; "期首繰越", "増 減 額",
    // "残高合計" for a balance-sheet account (FlgB 1).
    std::array<QString, 3> labels;
    std::array<Money, 3> values;
};

// The movement of the account in the unit's journal: debits minus credits for a debit-nature
// account (FlgC 0), credits minus debits for a credit-nature one. Raises StoreError.
Money accountMovement(Database& aaa, int unit, const QString& code, int flgC);

// The popup's figures: budget, movement and budget − movement for an activity account (the
// budget is 予算 of the unit's budget line of the same code and nature, whose name is then
// shown); 期首繰越, movement and their sum for a balance-sheet account. Raises StoreError.
BudgetPopupFigures budgetPopupFigures(Database& aaa, int unit, const QString& code);

} // namespace k9::journal
