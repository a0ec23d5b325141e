// SPDX-License-Identifier: GPL-3.0-or-later
// The quarterly report as report tables: the grid of each tab (code or number, the printed
// name after "／", the quarter columns) and the printed 定期報告書 of TshihankiPForm (the name,
// 前四半期, 当四半期, 差　　異, 前四半期末, 当四半期末; the zero-line and small-account choices),
// both from one table per tab.
#pragma once

#include "output/reporttable.h"
#include "reports/quarterly.h"

#include <optional>
#include <vector>

namespace k9 {

struct Session;

// The print dialog's choices, as item indexes.
struct QuarterlyPrintSettings {
    int zeroLines = 1;  // "0円印刷": 0 する, 1 しない（正式）, 2 しない（略式）
    int smallLines = 1; // "小科目印刷": 0 する, 1 しない
    bool operator==(const QuarterlyPrintSettings&) const = default;
};

// "定期報告書　　貸借対照表", "定期報告書　　損益計算書", "定期報告書　　収支計算書".
QString quarterlyPrintTitle(QuarterlyTab tab);
// The period line of the printout: "第二期   " and the quarter's first and last day in the
// year's date style joined by "～".
QString quarterlyPeriodLine(const Session& session, const QuarterlyFigures& figures);

// Whether the printout takes a line: with "小科目印刷" しない no line with FlgE 1; a line whose
// seven figures in whole yen are all 0 only with "0円印刷" する, or with しない（正式） when its
// FlgA is 3 or more.
bool quarterlyLinePrinted(const QuarterlyLine& line, const QuarterlyPrintSettings& settings);

struct QuarterlyTableOptions {
    QuarterlyPrintSettings print{};
    ReportHeader header{}; // the title and the period line are set from the tab and the figures
};

// One tab: every line on the grid and in the files (code or SNo, 科目名, 前年度繰越 on the
// balance sheet, 前四半期①, 当四半期②, 差異②－①, and 前四半期末/当四半期末 or 前四半期累計/
// 当四半期累計), the lines the print settings keep on paper. Zero amounts are blank, except on
// the fund statement's balance lines (FlgB 1).
ReportTable quarterlyTable(const QuarterlyFigures& figures, QuarterlyTab tab,
                           const QuarterlyTableOptions& options);

// The selected unit's page header with the period line of the figures' quarter.
ReportHeader quarterlyHeader(Session& session, const QuarterlyFigures& figures, QuarterlyTab tab);

// The report of the batch verb: the figures of the selected unit for the quarter, the tab (or
// the three in order) with the unit's header and the print dialog's default choices.
std::vector<ReportTable> quarterlyReport(Session& session, int quarter, std::optional<QuarterlyTab> tab);

} // namespace k9
