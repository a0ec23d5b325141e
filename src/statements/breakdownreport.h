// SPDX-License-Identifier: GPL-3.0-or-later
// The per-unit breakdown as report tables: the grid of each of the five tabs of 部門別集計
// (科目ｺｰﾄﾞ, 科目名, the total column, one column per column of the total headed with its name,
// 内部取引消去; subtotal columns coloured by their kind), which the screen, "エクセル出力" and the
// batch verb's CSV and xlsx show, and the printed summary sheet (総括表印刷): the columns in
// pages of 列数 places, the total column in the last slot of the last page, the print options
// kept in Regist row 205.
#pragma once

#include "output/reporttable.h"
#include "statements/breakdown.h"

#include <QString>
#include <optional>
#include <vector>

namespace k9 {

class Database;
struct Session;

enum class BreakdownTab { BalanceSheet = 0, NetAssets = 1, Funds = 2, Budget = 3, NextBudget = 4 };
inline constexpr int kBreakdownTabCount = 5;

// "貸借対照表総括表", "正味財産増減計算書総括表", "収支決算書総括表", "収支予算書総括表",
// "次年度収支予算書総括表".
QString breakdownTabCaption(BreakdownTab tab);

// The heading of column c (1-based) of the layout: the unit's or subtotal column's name,
// "内部取引消去" for the elimination column; blank beyond the layout.
QString breakdownColumnHeading(const Breakdown& b, int column);

// The number of columns the screen labels: the total, one per unit or subtotal column and the
// elimination column (the print dialog's 列数 preset), at most kMaxPrintColumns.
int labelledColumnCount(const Breakdown& b);

// The grid of a tab: the rows of the tab's table (the balance sheet in (FlgC, code) order, the
// net-assets statement in code order, the three fund-statement tabs in SNo order), or with
// showZeroLines false only those whose row total (部門合計, 予算, or the sum of next year's
// budgets) is not 0. Columns: 科目ｺｰﾄﾞ, 科目名, the total headed with the total's name, then one
// per column of the layout; kind 2 columns light green, kind 3 light yellow.
ReportTable breakdownTable(const Breakdown& b, BreakdownTab tab, bool showZeroLines = true);

// ---- the printed summary sheet (TBumonPForm) ----

inline constexpr int kBreakdownPrintRegistId = 205;
inline constexpr int kMaxPrintColumns = kBreakdownColumns + 1; // twenty columns and the total

// The print dialog's choices, as item indexes.
struct BreakdownPrintSettings {
    int zeroLines = 1;     // P1 "０円の科目": 0 印刷する, 1 印刷しない
    int majorZero = 1;     // "大科目の0円": 0 印刷する, 1 印刷しない (not kept)
    int smallAccounts = 0; // P2 "小科目の印刷": 0 印刷する, 1 印刷しない
    int pageBreak = 1;     // P4 "改ページ" (balance sheet): 0 す　る, 1 しない
    int pageNumbers = 0;   // P5 "ページ数の印刷": 0 す　る, 1 しない
    int shading = 0; // P6 "網掛け": 0 しない, 1 大科目のみ, 2 準大科目以上, 3 小科目の合計科目以上
    int interUnit = 0;      // P7 "内部取引勘定の表示": 0 する, 1 しない
    int corporation = 0;    // P9 "法人名の表示": 0 す　る, 1 しない
    int orientation = 0;    // P10: 0 縦置, 1 横置
    int paper = 0;          // P11 "用紙の選択": 0 A4用紙, 1 A3用紙
    int rowHeight = 16;     // S1 "行間隔"
    int nameFontSize = 9;   // S2 "科目名のフォントサイズ"
    int firstPage = 1;      // S3 "開始ページ番号"
    int columns = 6;        // S4 "列数": 1 … kMaxPrintColumns
    int amountFontSize = 9; // S5 "金額のフォントサイズ"
    bool operator==(const BreakdownPrintSettings&) const = default;
};

// Regist row 205 (列数 excepted: the screen decides it); the defaults where the row or a value
// is missing or out of its range.
BreakdownPrintSettings loadBreakdownPrintSettings(Database& hm);
// Writes row 205 (P1, P2, P4, P5, P6, P7, P9, P10, P11, S1…S5), creating it when missing.
void saveBreakdownPrintSettings(Database& hm, const BreakdownPrintSettings& settings);

// Refuses a 列数 outside 1 … kMaxPrintColumns (a message naming the range); empty when it
// may be printed.
QString checkPrintColumns(int columns);

// The print title of a tab: "貸 借 対 照 表 総 括 表", "正 味 財 産 増 減 計 算 書 総 括 表",
// "収 支 計 算 書 総 括 表", and "収 支 予 算 内 訳 表" for both budgets.
QString breakdownPrintTitle(BreakdownTab tab);

// What one printed page of columns holds: the column of the layout (1-based) of each slot, 0
// for a blank slot and -1 for the total column (the last slot of the last page).
struct BreakdownPage {
    std::vector<int> places;
};
// The pages for `columns` places per page: (VisibleColumnCount − 1) ÷ 列数 + 1 pages; a hidden
// unit (非表示) and, with interUnit "しない", the elimination column give their place to the next
// column. Raises K9Error for a 列数 checkPrintColumns refuses.
std::vector<BreakdownPage> breakdownPages(const Breakdown& b, int columns, bool showElimination);

// The printed summary sheet: one table per page of columns (the name column and 列数 amount
// columns shared equally across the paper's width), the page header with the tab's title,
// "（単位　　円）", the dates and the corporation name, the rows the settings print, the page
// footer "- n -". Raises K9Error for a refused 列数.
std::vector<ReportTable> breakdownPrintTables(const Breakdown& b, BreakdownTab tab,
                                              const BreakdownPrintSettings& settings,
                                              const ReportHeader& header);

// The page header of a tab: the title, "（単位　　円）", the balance sheet's 至期日 alone, the
// statements' 自期日 and 至期日, next year's budget its year (自期日 + 1 year to 自期日 + 2 years
// − 1 day); the corporation name (none with 法人名の表示 "しない").
ReportHeader breakdownHeader(Session& session, const Breakdown& b, BreakdownTab tab,
                             const BreakdownPrintSettings& settings);

} // namespace k9
