// SPDX-License-Identifier: GPL-3.0-or-later
// The property inventory as a report table (Tzaisan_Rep, "財産目録"): the grid's columns for
// the screen and its spreadsheet, the printed list with its options for paper and CSV, the
// page header, and the report batch mode writes.
#pragma once

#include "output/reporttable.h"
#include "statements/inventory.h"

#include <vector>

namespace k9 {

class Prompter;
struct Session;

// The print options of Tzaisan; the screen opens with these every time.
struct InventoryPrintOptions {
    int rowHeight = 16;             // "行間"
    bool pageNumbers = true;        // "ページ数の印刷": "す　る"
    int firstPage = 1;              // "開始ページ番号"
    bool zeroLinesWithNotes = true; // "注記あり0円科目印刷": "す　る" prints a 0 line that has a note
    bool notes = true;              // "注記印刷": "しない" prints names and amounts only
    bool operator==(const InventoryPrintOptions&) const = default;
};

// The options as the screen's choices tie them: "注記印刷" "しない" also sets "注記あり0円科目印刷"
// to "しない" (no note is printed, so none keeps a 0 line).
InventoryPrintOptions tiedInventoryOptions(InventoryPrintOptions options);
// The session's PrintZeroLines of the options: 1 with "注記あり0円科目印刷" "しない", 0 with "す　る".
int inventoryPrintZeroLines(const InventoryPrintOptions& options);

// Whether the printout carries a line: the net assets always; any other line is left out when
// its balance is 0 and, besides, it is no heading (FlgA 9) and has no note, or
// "注記あり0円科目印刷" is "しない". A blank balance is no 0.
bool printedInventoryLine(const InventoryLine& line, const InventoryPrintOptions& options);

// The printed title: "財　　産　　目　　録".
QString inventoryPrintTitle();

// The page header of the inventory: the title; the fiscal year, "資産・負債の内訳" and
// "（単位　円）" under it; the period end ("…現在"); the corporation and the unit.
ReportHeader inventoryReportHeader(Session& session, const PropertyInventory& inventory);

// The inventory's table ("財産目録"): for the screen and the spreadsheet every line with code,
// 科目名, 注記 and 残高; for paper the printed lines with 科目名, "金　　額" and 注記 (without
// 注記 when notes are not printed), the net assets bold under a rule; CSV the printed lines
// with their code. Page numbers "- n -" from the first page number when chosen.
ReportTable inventoryTable(const std::vector<InventoryLine>& lines, const InventoryPrintOptions& options,
                           const ReportHeader& header);

// What batch mode writes after the totals run: the selected unit's inventory opened as the
// screen opens it (balances refreshed and stored, notes kept) with the screen's first print
// options.
std::vector<ReportTable> inventoryReport(Session& session, Prompter& prompter);

} // namespace k9
