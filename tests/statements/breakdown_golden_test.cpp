// SPDX-License-Identifier: GPL-3.0-or-later
// Golden outputs of the per-unit breakdown of a small total (three units, an inter-unit loan
// and its elimination): the grid of the balance sheet and of the net-assets statement as the
// batch verb's CSV, and the printed summary sheet of the net-assets statement split over two
// pages of three columns (the units; then 内部取引消去, a blank slot and the total), shaded,
// numbered from page 5.
#include "output/reportrenderers.h"
#include "statements/breakdownfixture.h"
#include "statements/breakdownreport.h"
#include "support/golden.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace k9::test {
namespace {

Breakdown smallTotal() {
    const totals::ChartRows chart = smallChart();
    TotalLayout layout;
    // Three unit columns and the elimination column, all of kind 1; with the total that gives the
    // five visible columns set below.
    layout.columns = {{1, QStringLiteral("本部"), 1},
                      {2, QStringLiteral("事業"), 1},
                      {3, QStringLiteral("収益"), 1},
                      {kEliminationUnit, QStringLiteral("内部取引消去"), 1}};
    layout.hidden = {0, 0, 0};
    layout.visibleCount = 5;
    ListColumnJournal journal;
    journal.add(1, {{.sNo = 1, .date = "2015-05-01", .l = "11101", .r = "41101", .amount = 120000},
                    {.sNo = 2, .date = "2015-06-01", .l = "13101", .r = "11101", .amount = 30000},
                    {.sNo = 3, .date = "2015-06-15", .l = "51101", .r = "11101", .amount = 45000}});
    journal.add(2, {{.sNo = 4, .date = "2015-06-01", .l = "11101", .r = "21101", .amount = 30000},
                    {.sNo = 5, .date = "2015-07-01", .l = "51101", .r = "11101", .amount = 18000}});
    journal.add(3, {{.sNo = 6, .date = "2015-08-01", .l = "11101", .r = "41101", .amount = 7500}});
    // The eliminations of the loan, against the counter-account.
    journal.add(4, {{.sNo = 1000002, .date = "2015-06-01", .l = "13101", .r = "41101", .amount = -30000},
                    {.sNo = 1000004, .date = "2015-06-01", .l = "41101", .r = "21101", .amount = -30000}});
    // There is one ColumnValues per layout column. Each vector is sized to the chart so the
    // indexed writes below stay in range. Columns not set here keep zero openings and budgets.
    std::vector<ColumnValues> values(4);
    for (ColumnValues& v : values) {
        v.openings.assign(chart.accounts.size(), Money());
        v.budgets.assign(chart.accounts.size(), Money());
        v.fundBudgets.assign(chart.fundLines.size(), Money());
        v.fundNextBudgets.assign(chart.fundLines.size(), Money());
    }
    values[0].openings[1] = Money::fromYen(500000);
    values[1].openings[1] = Money::fromYen(80000);
    values[0].fundBudgets[2] = Money::fromYen(50000);
    values[1].fundBudgets[2] = Money::fromYen(20000);
    values[0].fundNextBudgets[2] = Money::fromYen(55000);
    // The fiscal-year start and the from date are the same day, so the whole year is counted and
    // no earlier lines need carrying in.
    Breakdown b =
        computeBreakdown(chart, layout, values, journal,
                         totals::Period::of(QDate(2015, 4, 1), QDate(2015, 4, 1), QDate(2016, 3, 31)),
                         totals::VoucherOptions{});
    // The name and dates are set on the result rather than computed, and they reach the golden
    // output, so changing them changes the expected files.
    b.totalName = QStringLiteral("合　計");
    b.fiscalYearStart = b.from = QDate(2015, 4, 1);
    b.to = QDate(2016, 3, 31);
    return b;
}

// Every string here is printed on the sheet, so any edit must be matched in the golden PDF text.
ReportHeader header(const QString& title) {
    ReportHeader h;
    h.title = title;
    h.subtitle = QStringLiteral("（単位　　円）");
    h.periodFrom = QStringLiteral("2015年 4月 1日から");
    h.periodTo = QStringLiteral("2016年 3月31日まで");
    h.corporationLabel = QStringLiteral("法人名");
    h.corporationName = QStringLiteral("公益財団法人　テスト会");
    return h;
}

TEST(BreakdownGolden, GridsAsTheBatchVerbWritesThem) {
    const Breakdown b = smallTotal();
    // The three tabs are written into one CSV in this order, and the golden file expects that same
    // order.
    const GoldenResult r = compareGolden(
        QStringLiteral("statements/golden/breakdown.csv"),
        reportAsCsv({breakdownTable(b, BreakdownTab::BalanceSheet),
                     breakdownTable(b, BreakdownTab::NetAssets), breakdownTable(b, BreakdownTab::Budget)})
            .bytes());
    EXPECT_TRUE(r.ok) << r.message.toStdString();
}

TEST(BreakdownGolden, SummarySheetSplitOverTwoPagesOfColumns) {
    const Breakdown b = smallTotal();
    BreakdownPrintSettings s;
    // Three columns a page puts units 1–3 on the first page. The second page then holds the
    // elimination column, a blank slot and the total in the last slot.
    s.columns = 3;
    s.shading = 1;
    s.firstPage = 5;
    const std::vector<ReportTable> tables = breakdownPrintTables(
        b, BreakdownTab::NetAssets, s, header(breakdownPrintTitle(BreakdownTab::NetAssets)));
    // Fewer or more pages would mean the columns were paged differently, so comparing the PDF
    // would be meaningless.
    ASSERT_EQ(tables.size(), 2u);
    // The directory and the PDF in it are removed when out leaves scope, which happens after the
    // comparison.
    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("breakdown.pdf"));
    writeReport(tables, ReportFormat::Pdf, file);
    const GoldenResult r =
        comparePdfGolden(QStringLiteral("statements/golden/breakdown_netassets.pdf.txt"), file);
    EXPECT_TRUE(r.ok) << r.message.toStdString();
}

} // namespace
} // namespace k9::test
