// SPDX-License-Identifier: GPL-3.0-or-later
// The monthly totals as report tables.
#include "reports/monthlyreport.h"

#include "output/reportheader.h"
#include "store/captions.h"
#include "store/database.h"
#include "store/registrows.h"
#include "store/session.h"
#include "store/textutil.h"

namespace k9 {
namespace {

// Millimetres to report pixels, as the print dialog converts "行間隔" and "上余白".
constexpr double kReportPixelsPerMm = 3.7795;

bool levelAtLeast(const MonthlyLine& line, int level) {
    // A missing FlgA counts as below every level.
    return line.flgA && *line.flgA >= level;
}

// "表示科目の範囲".
bool inRange(const MonthlyLine& line, int range) {
    // Range 1 drops lines with FlgE 1 or FlgG 510. Ranges 2 and 3 keep lines at level 2 or 3 and
    // above, plus FlgG 999, 119 and 120 whatever their level. Range 0, and any other value, keeps
    // every line.
    switch (range) {
    case 1:
        return line.flgE != 1 && line.flgG != 510;
    case 2:
        return levelAtLeast(line, 2) || line.flgG == 999 || line.flgG == 119 || line.flgG == 120;
    case 3:
        return levelAtLeast(line, 3) || line.flgG == 999 || line.flgG == 119 || line.flgG == 120;
    default:
        return true;
    }
}

} // namespace

// With no stored row every field keeps its default. Otherwise each value goes through registInt
// with its choice's bounds and the default of a fresh MonthlyPrintSettings. majorZero and
// topMargin always keep their defaults.
MonthlyPrintSettings loadMonthlyPrintSettings(Database& hm) {
    MonthlyPrintSettings s;
    const auto row = readRegistRow(hm, kMonthlyPrintRegistId,
                                   {QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P8"),
                                    QStringLiteral("S1"), QStringLiteral("S2")});
    if (!row)
        return s;
    const MonthlyPrintSettings d;
    s.zeroLines = registInt(row->at(0), 0, 1, d.zeroLines);
    s.range = registInt(row->at(1), 0, 3, d.range);
    s.shading = registInt(row->at(2), 0, 1, d.shading);
    s.rowHeight = registInt(row->at(3), 1, 99, d.rowHeight);
    // A stored 行間隔 of 12 is read as 5, while 1 to 10 pass unchanged.
    if (s.rowHeight > 10)
        s.rowHeight = 5;
    s.fontSize = registInt(row->at(4), 1, 99, d.fontSize);
    return s;
}

void saveMonthlyPrintSettings(Database& hm, const MonthlyPrintSettings& s) {
    // The three choices are written as ints and the two sizes as number strings. majorZero and
    // topMargin are not written.
    writeRegistRow(hm, kMonthlyPrintRegistId,
                   {{QStringLiteral("P1"), s.zeroLines},
                    {QStringLiteral("P2"), s.range},
                    {QStringLiteral("P8"), s.shading},
                    {QStringLiteral("S1"), QString::number(s.rowHeight)},
                    {QStringLiteral("S2"), QString::number(s.fontSize)}});
}

QString monthlyPrintTitle(MonthlyTab tab) {
    switch (tab) {
    case MonthlyTab::BalanceSheet:
        return QStringLiteral("月 別 集 計(貸借対照表)");
    case MonthlyTab::Activity:
        return QStringLiteral("月別集計(消費収支計算書)");
    // Funds leaves the switch and takes the last title.
    case MonthlyTab::Funds:
        break;
    }
    return QStringLiteral("月別集計(資金収支計算書)");
}

QString monthlyPrintHeading(MonthlyTab tab, MonthlyView view, int adjustingMode) {
    return monthlyPrintTitle(tab) + monthlyViewText(view) + adjustingModeMark(adjustingMode);
}

QString monthlyFileName(MonthlyTab tab, MonthlyView view) {
    return monthlyPrintTitle(tab) + QLatin1Char(' ') + monthlyViewText(view);
}

bool monthlyRowPrinted(const MonthlyRow& row, const MonthlyPrintSettings& s) {
    // row.line must point to a line. FlgA 9 rows skip the name, zero and range tests. With
    // zeroLines 1, every month blank, FlgA 3 and majorZero 1, the zero test fails and the row is
    // not printed.
    const MonthlyLine& line = *row.line;
    if (line.flgA && *line.flgA == 9)
        return true;
    const bool zero = s.zeroLines == 0 || row.anyMonth() || (s.majorZero == 0 && levelAtLeast(line, 3));
    return zero && inRange(line, s.range) && !line.name.isEmpty();
}

ReportHeader monthlyHeader(Session& session, const MonthlyFigures& figures, MonthlyTab tab,
                           MonthlyView view) {
    ReportHeader h = unitReportHeader(session, monthlyPrintHeading(tab, view, figures.adjustingMode));
    // The balance sheet clears periodFrom and shows only the caption date of figures.to. The other
    // tabs run from fiscalYearStart to figures.to.
    if (tab == MonthlyTab::BalanceSheet) {
        h.periodFrom.clear();
        h.periodTo = formatCaptionDate(session, 0, figures.to);
    } else {
        const HeaderCaptions c =
            headerCaptions(session, figures.fiscalYearStart, figures.fiscalYearStart, figures.to, false);
        h.periodFrom = c.from;
        h.periodTo = c.to;
    }
    return h;
}

ReportTable monthlyTable(const MonthlyFigures& figures, MonthlyTab tab, MonthlyView view,
                         const MonthlyTableOptions& options) {
    ReportTable t;
    t.caption = monthlyTabCaption(tab);
    t.header = options.header;
    t.header.title = monthlyPrintHeading(tab, view, figures.adjustingMode);
    t.fileName = monthlyFileName(tab, view);
    t.page.orientation = QPageLayout::Landscape;
    // Millimetres become report pixels: a 10 mm margin gives 37.795, and a 5 mm row height gives
    // 18.8975, truncated to 18.
    t.page.topMargin = options.print.topMargin * kReportPixelsPerMm;
    t.page.rowHeight = static_cast<int>(options.print.rowHeight * kReportPixelsPerMm);
    t.page.nameFontSize = options.print.fontSize;
    t.page.amountFontSize = 8;
    // The grid shows the first two columns and the printout shows the third, so one table carries
    // a different name column for each output.
    t.columns.push_back({.caption = QStringLiteral("科目ｺｰﾄﾞ"), .width = 0, .outputs = kGridOutputs});
    t.columns.push_back({.caption = QStringLiteral("科目名"), .width = 0, .outputs = kGridOutputs});
    t.columns.push_back({.caption = QStringLiteral("科目名"),
                         .printCaption = QStringLiteral("科　目　名"),
                         // Wide enough for "　　（うち基本財産への充当額）" at the name size; a
                         // longer name prints smaller (fittedFont).
                         .width = 180,
                         .outputs = ReportOutput::Print});
    const QStringList captions = figures.monthCaptions();
    // Each row pushes its cells in this column order (code, name, printed name, months, total), so
    // r.months must hold one amount per month caption for the cells to line up.
    for (const QString& caption : captions)
        t.columns.push_back({.caption = caption, .kind = ReportColumnKind::Amount, .width = 62});
    t.columns.push_back({.caption = QStringLiteral("合　　計"),
                         .printCaption = QStringLiteral("合　計"),
                         .kind = ReportColumnKind::Amount,
                         .width = 70,
                         .gridBackground = QColor(Qt::green)});

    for (const MonthlyRow& r : monthlyRows(figures, tab, view)) {
        const MonthlyLine& line = *r.line;
        ReportOutputs outputs;
        // A row goes to the grid when zero lines are shown or it has figures, and to the printout
        // when monthlyRowPrinted passes. A row wanted by neither is left out of the table.
        if (options.showZeroLines || r.nonZero)
            outputs |= kGridOutputs;
        if (monthlyRowPrinted(r, options.print))
            outputs |= ReportOutput::Print;
        if (!outputs)
            continue;
        ReportTable::Row row;
        row.outputs = outputs;
        row.cells = {ReportCell::ofText(line.code), ReportCell::ofText(line.name),
                     ReportCell::ofText(textAfterSlash(line.name))};
        for (const Money& m : r.months)
            row.cells.push_back(ReportCell::ofAmount(m));
        row.cells.push_back(ReportCell::ofAmount(r.total));
        // A missing FlgA becomes -1: no subtotal, not bold, not grey. Levels 1 to 8 are subtotals
        // and 3 to 8 are bold. Only level 3 is grey, and only when shading is 0 ("する").
        const int level = line.flgA.value_or(-1);
        if (level >= 1 && level <= 8)
            row.emphasis = ReportEmphasis::Subtotal;
        row.bold = level >= 3 && level <= 8;
        if (level == 3 && options.print.shading == 0)
            row.shading = reportShading();
        t.rows.push_back(std::move(row));
    }
    return t;
}

std::vector<ReportTable> monthlyReport(Session& session, MonthlyView view, std::optional<MonthlyTab> tab) {
    // Figures and print settings are loaded once. Only the header is rebuilt per tab, since the
    // balance sheet's period differs from the others. A given tab skips the rest of the loop.
    const MonthlyFigures figures = loadMonthlyFigures(session);
    MonthlyTableOptions options;
    options.print = loadMonthlyPrintSettings(session.hm);
    std::vector<ReportTable> out;
    for (int t = 0; t < kMonthlyTabCount; ++t) {
        const auto each = static_cast<MonthlyTab>(t);
        if (tab && *tab != each)
            continue;
        options.header = monthlyHeader(session, figures, each, view);
        out.push_back(monthlyTable(figures, each, view, options));
    }
    return out;
}

} // namespace k9
