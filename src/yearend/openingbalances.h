// SPDX-License-Identifier: GPL-3.0-or-later
// Opening balances (繰越金設定): the 期首繰越 of every balance-sheet account and sub-account of
// one accounting unit, kept in the unit's masters Mkamoku and Mhojokamoku. The rules the
// screen, the opening balance sheet and the batch import share: which rows may be keyed, the
// one roll-up that fills the subtotal rows (with the special sums of the sub-accounts
// 921…925 on the net-asset lines "うち基本財産への充当額" and the like), the debit and credit
// totals, the sums of the sub-accounts into their account, and unit 0 as the sum of the
// units in the total (store/unitsintotal.h).
#pragma once

#include "store/money.h"

#include <QString>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace k9 {

class Database;

namespace yearend {

// One grid row of 繰越金設定: an Mkamoku row of the unit with FlgB 1.
struct OpeningRow {
    QString code;
    QString name;
    std::optional<int> flgA; // empty: a heading without level
    int flgB = 0;
    int flgC = 0;
    int flgD = 0; // 1: the account has sub-accounts
    int flgE = 0;
    int flgG = 0;
    Money opening; // 期首繰越

    bool levelIs(int level) const { return flgA.has_value() && *flgA == level; }
    bool hasSubAccounts() const { return flgD == 1; }
};

// The two totals under the grid: 期首繰越 of the posting rows (FlgA 0) of each side.
struct OpeningTotals {
    Money debit;  // 借方合計, FlgC 0
    Money credit; // 貸方合計, FlgC 1
    bool agree() const { return debit.raw() == credit.raw(); }
};

// The sub-accounts 921…925 of one account, summed into the net-asset lines whose FlgG is
// 921…925.
using SpecialSums = std::array<Money, 5>;

// The cell may be keyed: FlgA 0 or 10, no sub-accounts (FlgD blank or 0), FlgE not 10, and
// not one of the lines 921…925 that the roll-up fills from the special sub-accounts.
bool openingEditable(const OpeningRow& row);

// The unit's grid rows: Mkamoku with B_ID = unit and FlgB = 1, ordered by FlgC, FlgB, code.
std::vector<OpeningRow> loadOpeningRows(Database& aaa, int unit);

// The roll-up, on rows in grid order: (1) rows with FlgG 921…925 take the running sum of the
// sub-accounts 921…925 of the FlgG 11 rows above them (`specials`, keyed by account code);
// (2) from the last row up, a FlgA 1 row takes the FlgE 1 posting rows below it, a FlgA 9 row
// is blanked; (3) a FlgA 3 row takes every posting row since the previous FlgA 3, a FlgA 2
// row since the previous FlgA 2 or 3; (4) a FlgA 4 row takes every posting row since the
// previous FlgA 4, a FlgA 5 row the credit-side posting rows since the previous FlgA 5. A
// subtotal of 0 is stored empty. Returns the totals.
OpeningTotals rollUpOpenings(std::vector<OpeningRow>& rows, const std::map<QString, SpecialSums>& specials);

// The totals of rows as they stand.
OpeningTotals openingTotals(const std::vector<OpeningRow>& rows);

// Recalculation of the unit: loads the rows and the special sub-accounts, rolls up and writes
// every changed 期首繰越 back, in one transaction. Returns the totals.
OpeningTotals recalcOpeningBalances(Database& aaa, int unit);

// Unit 0 as the sum of the units in the total: its balance-sheet accounts' and its
// sub-accounts' 期首繰越 are replaced by the sums over the units whose BUMON.F1 is 1 (blank
// where no unit has a value), then rolled up. One transaction. `progress` is told each unit
// done (of the units in the total) when given.
OpeningTotals consolidateOpeningBalances(Database& aaa,
                                         const std::function<void(int done, int of)>& progress = {});

// Sets one account's 期首繰越 (empty clears it). Raises K9Error when the unit has no such
// balance-sheet account or the cell may not be keyed.
void setAccountOpening(Database& aaa, int unit, const QString& code, Money amount);

// One row of the sub-account grid (補助科目の繰越金設定).
struct SubOpeningRow {
    QString code; // hojo_CD
    QString name; // 補助科目名
    Money opening;
};

// The sub-accounts of one account of the unit in code order.
std::vector<SubOpeningRow> loadSubOpenings(Database& aaa, int unit, const QString& account);

// Sets one sub-account's 期首繰越. Raises K9Error when the unit has no such sub-account.
void setSubOpening(Database& aaa, int unit, const QString& account, const QString& sub, Money amount);

// Closing the sub-account grid: the account's 期首繰越 becomes the sum of its sub-accounts'
// (empty when none has a value), overwriting what was keyed for the account. Returns it.
Money carrySubAccountSum(Database& aaa, int unit, const QString& account);

// The units the opening-balance and previous-year screens may show: unit 0 (the total) and
// the units 1..19 whose UnitKind (BUMON.F1) is below 2. A subtotal column (F1 2 or more)
// holds no books and is refused with subtotalRefusal().
bool unitSelectable(Database& aaa, int unit);
QString subtotalRefusal();

// The unit's name as the register keeps it (BUMON.Bumonmei, blanks trimmed).
QString unitName(Database& aaa, int unit);

} // namespace yearend
} // namespace k9
