// SPDX-License-Identifier: GPL-3.0-or-later
// A line of the unit's work chart (kamoku or kamoku2) with the figures the totals engine put
// on it, as the trial balance and the statements read it: codes, names and flags, the budget
// columns, the balances and movements, the variance and the ratio. One reader fills it from
// any query over the work tables (absent columns stay blank), and one column description
// turns it into grid text and spreadsheet cells. One loader reads the three sets of lines the
// trial balance and the statements show, with the period of the work head.
#pragma once

#include "output/reporttable.h"
#include "store/money.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace k9 {

class Database;

// A line of the work chart as the reports show it: read back with the figures the engine wrote
// (the engine's own line while it posts is totals::ChartLine).
struct ReportChartLine {
    QString code;
    QString name; // 科目名 as stored, with its indentation
    std::optional<int> flgA;
    int flgB = 0;
    int flgC = 0;
    int flgD = 0;
    int flgE = 0;
    int flgG = 0;
    int flgH = 0;
    long long sNo = 0;                  // kamoku2 lines
    Money initialBudget;                // 当初予算
    std::array<Money, 5> corrections{}; // 補正額１…補正額５
    Money budget;                       // 予算 (the previous year's figure on the net-assets statement)
    Money opening;                      // 期首繰越
    Money before;                       // 前残高
    Money debit;                        // 借方
    Money credit;                       // 貸方
    Money closing;                      // 残高合計
    Money variance;                     // 差異
    std::optional<double> ratio;        // 比
    QString note;                       // 注記
};

// A grid column: the field it shows and its title.
struct LineColumn {
    enum class Kind { Code, Name, Amount, Ratio };
    QString field;
    QString title;
    Kind kind = Kind::Amount;
};

// Every row of the query as a line. Columns the query does not give stay blank.
std::vector<ReportChartLine> readChartLines(Database& www, const QString& sql);

// The three sets of lines the trial balance's tabs and the statements show, in this order.
enum class ChartLineSet {
    BalanceSheet = 0, // kamoku FlgB 1 in (FlgC, code) order: debit-nature lines, then credit-nature
    NetAssets = 1,    // kamoku FlgB 2 in code order
    Funds = 2,        // kamoku2 FlgB 2 in SNo order
};
inline constexpr int kChartLineSetCount = 3;

// The lines of one set from the work folder. Raises StoreError when the work table is missing.
std::vector<ReportChartLine> readChartLineSet(Database& www, ChartLineSet set);

// What a report over the work chart reads after a totals run: the period of the work head and
// the three sets of lines.
struct ReportChartLines {
    QDate fiscalYearStart; // Head.会計期首
    QDate from;            // Head.自期日
    QDate to;              // Head.至期日
    QString unitName;      // Head.施設名, trimmed
    std::array<std::vector<ReportChartLine>, kChartLineSetCount> sets;
};

// Reads the work head and the three sets once, for one report (the trial balance or the
// statements). Raises StoreError when a work table is missing.
ReportChartLines loadReportChartLines(Database& www);

// The value of a line in an amount field (予算, 前残高, 借方, 貸方, 残高合計, 差異, 期首繰越,
// 当初予算); other fields give a blank Money.
Money lineAmount(const ReportChartLine& line, const QString& field);
// The grid text: amounts with thousands separators, 比 as ratioText.
QString lineCellText(const ReportChartLine& line, const LineColumn& column);
// The typed cell of a line in a grid column: codes and names as text, amounts as Money, 比
// as a ratio.
ReportCell chartLineCell(const ReportChartLine& line, const LineColumn& column);
// The report-table column of a grid column: kind and grid caption from the column.
ReportTable::Column chartLineColumn(const LineColumn& column);

// The look of a line in every report over the chart's lines: total lines (FlgA 1 to 8) are
// subtotals in the grid, subtotals and totals (FlgA 3 and above) bold, and the printout's
// grey under the "網掛け" choice `shading` (shadedLine).
void markChartLine(ReportTable::Row& row, const ReportChartLine& line, int shading);

// Whether a printed line is on grey under the "網掛け" choice: 1 大科目 (FlgA 3), 2 also
// 準大科目 (FlgA 2), 3 also the small-account totals (FlgA 1); 0 none.
bool shadedLine(const ReportChartLine& line, int shading);
// Subtotals and totals (FlgA 3 and above; headings, FlgA 9, aside) print bold.
bool boldLine(const ReportChartLine& line);

// True when the amount is neither blank nor 0.
inline bool notZero(const Money& m) {
    return !m.isEmpty() && m.raw() != 0;
}

} // namespace k9
