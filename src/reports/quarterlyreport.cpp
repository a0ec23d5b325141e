// SPDX-License-Identifier: GPL-3.0-or-later
// The quarterly report as report tables.
#include "reports/quarterlyreport.h"

#include "output/reportheader.h"
#include "store/captions.h"
#include "store/session.h"
#include "store/textutil.h"

#include <algorithm>

namespace k9 {
namespace {

// A line counts as all zero when every one of its seven figures has yen() equal to 0,
// BeforePrevious included, even though that figure is never shown.
bool allZero(const QuarterlyLine& line) {
    return std::all_of(line.kin.begin(), line.kin.end(), [](const Money& m) { return m.yen() == 0; });
}

Money blankWhenZero(const Money& m) {
    return m.raw() == 0 ? Money() : m;
}

// One amount column of a tab; an empty printCaption keeps the column on the grid only.
struct QuarterColumn {
    Kin kin;
    QString caption;      // the grid's
    QString printCaption; // the printout's; empty = not printed
};

std::vector<QuarterColumn> quarterColumns(QuarterlyTab tab) {
    std::vector<QuarterColumn> out;
    // Only the balance-sheet tab gets 前年度繰越, and it is grid-only; Kin::BeforePrevious is never a
    // column.
    if (tab == QuarterlyTab::BalanceSheet)
        out.push_back({Kin::Opening, QStringLiteral("前年度繰越"), {}});
    const bool activity = tab == QuarterlyTab::Activity;
    out.push_back({Kin::Previous, QStringLiteral("前四半期①"), QStringLiteral("前四半期")});
    out.push_back({Kin::Current, QStringLiteral("当四半期②"), QStringLiteral("当四半期")});
    out.push_back({Kin::Difference, QStringLiteral("差異②－①"), QStringLiteral("差　　異")});
    // On the activity tab the two end columns are captioned as running totals on the grid, though
    // the printout keeps 前四半期末 and 当四半期末.
    out.push_back({Kin::PreviousEnd, activity ? QStringLiteral("前四半期累計") : QStringLiteral("前四半期末"),
                   QStringLiteral("前四半期末")});
    out.push_back({Kin::CurrentEnd, activity ? QStringLiteral("当四半期累計") : QStringLiteral("当四半期末"),
                   QStringLiteral("当四半期末")});
    return out;
}

} // namespace

QString quarterlyPrintTitle(QuarterlyTab tab) {
    switch (tab) {
    case QuarterlyTab::BalanceSheet:
        return QStringLiteral("定期報告書　　貸借対照表");
    case QuarterlyTab::Activity:
        return QStringLiteral("定期報告書　　損益計算書");
    case QuarterlyTab::Funds:
        break;
    }
    return QStringLiteral("定期報告書　　収支計算書");
}

QString quarterlyPeriodLine(const Session& session, const QuarterlyFigures& figures) {
    // The quarter caption, three blanks, then the quarter's first and last day joined by "～".
    return quarterCaption(figures.quarter) + QStringLiteral("   ") +
           formatCaptionDate(session, kCaptionPlain, figures.dates.first) + QStringLiteral("～") +
           formatCaptionDate(session, kCaptionPlain, figures.dates.last);
}

bool quarterlyLinePrinted(const QuarterlyLine& line, const QuarterlyPrintSettings& settings) {
    // smallLines 1 drops lines with flgE 1 before the zero check.
    if (settings.smallLines == 1 && line.flgE == 1)
        return false;
    // zeroLines 0 prints every line, and any other setting still prints lines with a non-zero
    // figure.
    if (settings.zeroLines == 0 || !allZero(line))
        return true;
    // An empty FlgA counts as 0: headings print only when they carry figures.
    return settings.zeroLines == 1 && line.flgA.value_or(0) >= 3;
}

// The whole period line goes in periodFrom, so periodTo is cleared to keep it from printing a
// second date.
ReportHeader quarterlyHeader(Session& session, const QuarterlyFigures& figures, QuarterlyTab tab) {
    ReportHeader h = unitReportHeader(session, quarterlyPrintTitle(tab));
    h.periodFrom = quarterlyPeriodLine(session, figures);
    h.periodTo.clear();
    return h;
}

ReportTable quarterlyTable(const QuarterlyFigures& figures, QuarterlyTab tab,
                           const QuarterlyTableOptions& options) {
    const bool funds = tab == QuarterlyTab::Funds;
    ReportTable t;
    t.caption = quarterlyTabCaption(tab);
    t.header = options.header;
    t.header.title = quarterlyPrintTitle(tab);
    // For example, the balance sheet of quarter 1 gets the title, a blank, then "第二期".
    t.fileName = t.header.title + QLatin1Char(' ') + quarterCaption(figures.quarter);
    // The code or SNo column is kept off the printout.
    t.columns.push_back({.caption = funds ? QStringLiteral("番号") : QStringLiteral("科目ｺｰﾄﾞ"),
                         .kind = funds ? ReportColumnKind::Integer : ReportColumnKind::Text,
                         .width = 0,
                         .outputs = kGridOutputs});
    t.columns.push_back({.caption = QStringLiteral("科目名"),
                         .printCaption = QStringLiteral("科　　　　　　目"),
                         // Wide enough for "　　（うち基本財産への充当額）"; a longer name prints
                         // smaller (fittedFont).
                         .width = 190});
    const std::vector<QuarterColumn> columns = quarterColumns(tab);
    for (const QuarterColumn& c : columns)
        t.columns.push_back({.caption = c.caption,
                             .printCaption = c.printCaption,
                             .kind = ReportColumnKind::Amount,
                             .width = 80,
                             .outputs = c.printCaption.isEmpty() ? kGridOutputs : kEveryOutput});

    for (const QuarterlyLine* line : quarterlyLines(figures, tab)) {
        ReportTable::Row row;
        // Every row shows on the grid, and printing is added only when quarterlyLinePrinted
        // passes.
        row.outputs = kGridOutputs;
        if (quarterlyLinePrinted(*line, options.print))
            row.outputs |= ReportOutput::Print;
        row.cells.push_back(funds ? ReportCell::ofInteger(line->sNo) : ReportCell::ofText(line->code));
        row.cells.push_back(ReportCell::ofText(textAfterSlash(line->name)));
        // The fund statement's balance lines show 0 as 0.
        const bool blanks = !funds || line->flgB == 2;
        for (const QuarterColumn& c : columns) {
            const Money m = (*line)[c.kin];
            row.cells.push_back(ReportCell::ofAmount(blanks ? blankWhenZero(m) : m));
        }
        // A missing flgA becomes −1 and gets no emphasis; levels 1 … 8 are subtotals, and levels 3
        // … 8 are also bold.
        const int level = line->flgA.value_or(-1);
        if (level >= 1 && level <= 8)
            row.emphasis = ReportEmphasis::Subtotal;
        row.bold = level >= 3 && level <= 8;
        t.rows.push_back(std::move(row));
    }
    return t;
}

std::vector<ReportTable> quarterlyReport(Session& session, int quarter, std::optional<QuarterlyTab> tab) {
    // The figures are loaded once and shared by every tab; a missing unit or fiscal-year start
    // throws before any table is built.
    const QuarterlyFigures figures = loadQuarterlyFigures(session, quarter);
    // Default options, so each table uses the default print settings.
    QuarterlyTableOptions options;
    std::vector<ReportTable> out;
    for (int t = 0; t < kQuarterlyTabCount; ++t) {
        const auto each = static_cast<QuarterlyTab>(t);
        // With a tab given, only that tab's table is returned; otherwise all three are returned in
        // enum order.
        if (tab && *tab != each)
            continue;
        // The header is rebuilt for each tab because its print title differs.
        options.header = quarterlyHeader(session, figures, each);
        out.push_back(quarterlyTable(figures, each, options));
    }
    return out;
}

} // namespace k9
