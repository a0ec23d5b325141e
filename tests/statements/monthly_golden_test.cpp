// SPDX-License-Identifier: GPL-3.0-or-later
// Golden outputs of the monthly totals on the small unit of the statements tests, to the end
// of September: the CSV of the three tabs in both views, the printout of the three tabs in
// 累　計 with the dialog's defaults, and in 月間増減 with every line, no shading and the
// adjusting mark.
#include "engine/runtotals.h"
#include "output/reportrenderers.h"
#include "statements/monthlyreport.h"
#include "statements/statementsfixture.h"
#include "support/golden.h"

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
    expectCsv("statements/golden/monthly_delta.csv", reportAsCsv(tables(f, MonthlyView::Delta, {})).bytes());
    expectCsv("statements/golden/monthly_cumulative.csv",
              reportAsCsv(tables(f, MonthlyView::Cumulative, {})).bytes());
}

TEST_F(MonthlyGolden, PrintoutCumulativeWithTheDefaults) {
    expectPdf("statements/golden/monthly_cumulative.pdf.txt",
              tables(figures(), MonthlyView::Cumulative, MonthlyPrintSettings{}));
}

TEST_F(MonthlyGolden, PrintoutDeltaWithEveryLineAndTheAdjustingMark) {
    MonthlyPrintSettings s;
    s.zeroLines = 0;
    s.range = 0;
    s.shading = 1;
    s.rowHeight = 7;
    expectPdf("statements/golden/monthly_delta_all.pdf.txt", tables(figures(1), MonthlyView::Delta, s));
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
    expectPdf("statements/golden/monthly_top_margin.pdf.txt", {tall});
}

} // namespace
} // namespace k9::test
