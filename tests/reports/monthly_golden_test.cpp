// SPDX-License-Identifier: GPL-3.0-or-later
// Golden outputs of the monthly totals on the small unit of the statements tests, to the end
// of September: the CSV of the three tabs in both views, the printout of the three tabs in
// 累　計 with the dialog's defaults, and in 月間増減 with every line, no shading and the
// adjusting mark.
#include "engine/runtotals.h"
#include "output/reportrenderers.h"
#include "reports/monthlyreport.h"
#include "statements/statementsfixture.h"
#include "support/golden.h"

#include <QFontMetricsF>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace k9::test {
namespace {

struct MonthlyGolden : ::testing::Test, StatementsUnit {
    QTemporaryDir out;

    MonthlyFigures figures(int adjustingMode = 0) {
        storeMonthlyPeriod(
            session,
            {.from = QDate(), .to = QDate(2015, 9, 30), .adjustingMode = adjustingMode, .unsettledMode = 0});
        return loadMonthlyFigures(session);
    }

    std::vector<ReportTable> tables(const MonthlyFigures& f, MonthlyView view,
                                    const MonthlyPrintSettings& s) {
        std::vector<ReportTable> out;
        for (MonthlyTab tab : {MonthlyTab::BalanceSheet, MonthlyTab::Activity, MonthlyTab::Funds})
            out.push_back(
                monthlyTable(f, tab, view, {.print = s, .header = monthlyHeader(session, f, tab, view)}));
        return out;
    }

    void expectPdf(const char* golden, const std::vector<ReportTable>& tables) {
        std::vector<ReportDocument> docs;
        for (const ReportTable& t : tables)
            docs.push_back(reportAsPages(t));
        const QString file = out.filePath(QStringLiteral("report.pdf"));
        writeReportPdf(docs, file);
        const GoldenResult r = comparePdfGolden(QString::fromUtf8(golden), file);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
    }

    void expectCsv(const char* golden, const QByteArray& bytes) {
        const GoldenResult r = compareGolden(QString::fromUtf8(golden), bytes);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
    }
};

TEST_F(MonthlyGolden, CsvOfTheThreeTabsInBothViews) {
    const MonthlyFigures f = figures();
    expectCsv("reports/golden/monthly_delta.csv", reportAsCsv(tables(f, MonthlyView::Delta, {})).bytes());
    expectCsv("reports/golden/monthly_cumulative.csv",
              reportAsCsv(tables(f, MonthlyView::Cumulative, {})).bytes());
}

TEST_F(MonthlyGolden, PrintoutCumulativeWithTheDefaults) {
    expectPdf("reports/golden/monthly_cumulative.pdf.txt",
              tables(figures(), MonthlyView::Cumulative, MonthlyPrintSettings{}));
}

TEST_F(MonthlyGolden, PrintoutDeltaWithEveryLineAndTheAdjustingMark) {
    MonthlyPrintSettings s;
    s.zeroLines = 0;
    s.range = 0;
    s.shading = 1;
    s.rowHeight = 7;
    expectPdf("reports/golden/monthly_delta_all.pdf.txt", tables(figures(1), MonthlyView::Delta, s));
}

TEST_F(MonthlyGolden, PrintoutWithATallTopMarginHoldsFewerRowsAPage) {
    // 75 mm above the title and 10 mm rows leave room for a few rows a page: the activity
    // tab runs over more pages than with the 10 mm of the defaults.
    MonthlyPrintSettings s;
    s.zeroLines = 0;
    s.range = 0;
    s.rowHeight = 10;
    s.topMargin = 75;
    const MonthlyFigures f = figures();
    const ReportTable tall = monthlyTable(
        f, MonthlyTab::Activity, MonthlyView::Delta,
        {.print = s, .header = monthlyHeader(session, f, MonthlyTab::Activity, MonthlyView::Delta)});
    s.topMargin = 10;
    const ReportTable standard = monthlyTable(
        f, MonthlyTab::Activity, MonthlyView::Delta,
        {.print = s, .header = monthlyHeader(session, f, MonthlyTab::Activity, MonthlyView::Delta)});
    EXPECT_GT(paginate(reportAsPages(tall)).count(), paginate(reportAsPages(standard)).count());
    expectPdf("reports/golden/monthly_top_margin.pdf.txt", {tall});
}

// The printout's name column holds the long names of the shipped charts whole at the name
// size ("（うち基本財産への充当額）" was cut at the column rule); the longest name of all prints
// in a smaller size that fits rather than cut. The months still hold nine-digit amounts.
TEST_F(MonthlyGolden, PrintedNamesFitTheNameColumn) {
    const MonthlyFigures f = figures();
    const ReportDocument doc =
        reportAsPages(monthlyTable(f, MonthlyTab::BalanceSheet, MonthlyView::Delta, {}));
    const ReportGeometry g = reportGeometry(doc);
    double total = 0;
    for (const ReportColumn& c : doc.columns)
        total += c.width;
    // The text's room in a cell: the column less its 3-pixel insets, plus the 2 pixels a
    // text may run past the inset on its far side.
    auto room = [&](std::size_t column) {
        return doc.columns[column].width * g.printableWidth() / total - 4;
    };
    ASSERT_EQ(doc.columns[0].caption, QStringLiteral("科　目　名"));
    const QFont name = reportFont(ReportFace::Mincho, doc.nameFontSize);
    for (const char* text :
         {"　　（うち基本財産への充当額）", "　　（うち特定資産への充当額）", "　　法人税、住民税及び事業税"})
        EXPECT_LE(QFontMetricsF(name).horizontalAdvance(QString::fromUtf8(text)), room(0)) << text;

    const QString longest = QStringLiteral("　　評価損益等調整前当期経常増減額");
    ASSERT_GT(QFontMetricsF(name).horizontalAdvance(longest), room(0));
    const QFont fitted = fittedFont(name, longest, room(0));
    EXPECT_LT(fitted.pixelSize(), name.pixelSize());
    EXPECT_LE(QFontMetricsF(fitted).horizontalAdvance(longest), room(0));

    const QFont amount = reportFont(ReportFace::Mincho, doc.amountFontSize);
    EXPECT_LE(QFontMetricsF(amount).horizontalAdvance(QStringLiteral("999,999,999")), room(1));
}

// A cell's text keeps its size when it fits; otherwise it is made smaller until it fits, but
// not below two thirds of its size.
TEST(ReportPagesFit, TextShrinksToItsCellDownToTwoThirds) {
    const QFont font = reportFont(ReportFace::Mincho, 9);
    const QString text = QStringLiteral("一般正味財産期首残高");
    const double natural = QFontMetricsF(font).horizontalAdvance(text);
    struct Case {
        double room;
        bool smaller, fits;
    };
    for (const Case& c : {Case{natural + 1, false, true}, Case{natural * 0.8, true, true},
                          Case{natural * 0.3, true, false}}) {
        const QFont f = fittedFont(font, text, c.room);
        EXPECT_EQ(f.pixelSize() < font.pixelSize(), c.smaller) << c.room;
        EXPECT_EQ(QFontMetricsF(f).horizontalAdvance(text) <= c.room, c.fits) << c.room;
        EXPECT_GE(f.pixelSize() * 3, font.pixelSize() * 2) << c.room;
    }
}

} // namespace
} // namespace k9::test
