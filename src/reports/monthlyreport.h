// SPDX-License-Identifier: GPL-3.0-or-later
// The monthly totals as report tables: the grid of each tab (code, name, the twelve months,
// 合計), the printout of TtukibetuPForm (A4 landscape, the printed name, the months and 合計,
// the zero-line and range filters, grey 大科目 rows) and the files, all from one table per
// tab; the print settings kept in Regist row 210.
#pragma once

#include "output/reporttable.h"
#include "reports/monthlytotals.h"

#include <optional>
#include <vector>

namespace k9 {

class Database;
struct Session;

inline constexpr int kMonthlyPrintRegistId = 210;

// The print dialog's choices, as item indexes.
struct MonthlyPrintSettings {
    int zeroLines = 1; // P1 "０円の科目": 0 印刷する, 1 印刷しない
    int majorZero = 1; // "大科目の０円": 0 印刷する, 1 印刷しない (not kept)
    int range = 1; // P2 "表示科目の範囲": 0 すべて印刷, 1 小科目を除く, 2 準大科目以上, 3 大科目のみ
    int shading = 0;    // P8 "大科目の網掛け": 0 する, 1 しない
    int rowHeight = 5;  // S1 "行間隔" in millimetres
    int fontSize = 9;   // S2 "フォントサイズ" of the names
    int topMargin = 10; // "上余白" in millimetres (not kept)
    bool operator==(const MonthlyPrintSettings&) const = default;
};

// Regist row 210; the defaults where the row or a value is missing, a 行間隔 above 10 read
// as 5.
MonthlyPrintSettings loadMonthlyPrintSettings(Database& hm);
// Writes row 210 (P1, P2, P8, S1, S2), creating it when missing.
void saveMonthlyPrintSettings(Database& hm, const MonthlyPrintSettings& settings);

// "月 別 集 計(貸借対照表)", "月別集計(消費収支計算書)", "月別集計(資金収支計算書)".
QString monthlyPrintTitle(MonthlyTab tab);
// The printed title: the title, the view text and the adjusting mark.
QString monthlyPrintHeading(MonthlyTab tab, MonthlyView view, int adjustingMode);
// The file name of the printout's PDF and spreadsheet: the title, a blank and the view text
// (every table of monthlyTable carries it).
QString monthlyFileName(MonthlyTab tab, MonthlyView view);

// Whether the printout takes a row: FlgA 9 rows always; others when they have a name, pass
// the zero-line choice (some month not blank, or 大科目 and above when "大科目の０円" is
// "印刷する") and the range choice.
bool monthlyRowPrinted(const MonthlyRow& row, const MonthlyPrintSettings& settings);

struct MonthlyTableOptions {
    bool showZeroLines = true; // the grid's "０円科目の表示"; false hides rows whose M15 is 0
    MonthlyPrintSettings print{};
    ReportHeader header{}; // title and period captions are set from the tab and the view
};

// One tab in one view: grid rows (every row, or those with figures) and printed rows (the
// print settings decide), the grid's code and name, the printed TextAfterSlash name, the
// twelve month captions and "合　　計" (lime on the grid); the printout's top margin is the
// settings' "上余白".
ReportTable monthlyTable(const MonthlyFigures& figures, MonthlyTab tab, MonthlyView view,
                         const MonthlyTableOptions& options);

// The selected unit's page header for a tab: the balance sheet shows 至期日 alone, the other
// tabs the period from the fiscal-year start to 至期日.
ReportHeader monthlyHeader(Session& session, const MonthlyFigures& figures, MonthlyTab tab, MonthlyView view);

// The report of the batch verb: the figures of the selected unit (loadMonthlyFigures), the
// tab (or the three in order) in `view`, with the unit's header and the stored print
// settings.
std::vector<ReportTable> monthlyReport(Session& session, MonthlyView view, std::optional<MonthlyTab> tab);

} // namespace k9
