// SPDX-License-Identifier: GPL-3.0-or-later
// The opening balance sheet ("<会計期首> 開始貸借対照表"): the unit's balance-sheet accounts
// with their 期首繰越, debit side left and credit side right, paired line by line. The
// opening balances are recalculated first (unit 0 is summed from the units in the total), the
// two sides are laid into the work table WTBL9, and the report table is read from it; the
// screen's printout, the CSV and PDF of batch mode all come from that one table.
#pragma once

#include "output/reporttable.h"
#include "yearend/openingbalances.h"

#include <QDateTime>

namespace k9 {

class Database;
struct Session;
struct TableDef;

namespace yearend {

// The print options (印刷設定): 行間隔, フォントサイズ, ０円の科目, 小科目の印刷, 改ページ.
struct OpeningSheetOptions {
    int rowHeight = 16;
    int fontSize = 9;
    bool zeroAccounts = true;  // "印刷する": accounts with no opening balance print too
    bool smallAccounts = true; // "印刷する": small accounts (FlgE 1, FlgG 510) print too
    bool newPageOnGroup = false;
    QDateTime printedAt; // the footer's print date and time; invalid = now
};

// The work table WTBL9 of the opening balance sheet.
const TableDef& openingSheetTable();

// Recreates WTBL9 in the work folder from the unit's Mkamoku rows in code order: the debit
// side (FlgB 1, FlgC 0, FlgA ≤ 5 or 10) fills the L columns of rows 1, 2, …, the credit side
// the R columns from the top, each leaving out zero accounts and small accounts as the
// options say. One transaction on the work folder. Returns the number of rows.
int fillOpeningSheetTable(Database& aaa, Database& www, int unit, const OpeningSheetOptions& options);

// The opening balance sheet of `unit` (0..19): recalculates the unit's opening balances
// (unit 0: the sum of the units in the total), fills WTBL9 and reads it into the table. The
// header carries the fiscal-year start of the data folder's Head and the unit's name; the
// summary the two totals and whether they agree. Raises StoreError when the books cannot be
// read or written.
ReportTable openingBalanceSheet(Session& session, int unit, const OpeningSheetOptions& options);

// The grid of 繰越金設定 as its "エクセル出力" copies it: code, name and 期首繰越 of every row,
// with the two totals.
ReportTable openingGridTable(const std::vector<OpeningRow>& rows, const OpeningTotals& totals,
                             const QString& unitName);

// The units of the register in code order 0..19 (BUMON.Bumonmei), for the unit selectors.
std::vector<QString> registerUnitNames(Database& aaa);

// "貸借一致" or "貸借不一致（差額 n）".
QString agreementText(const OpeningTotals& totals);

} // namespace yearend
} // namespace k9
