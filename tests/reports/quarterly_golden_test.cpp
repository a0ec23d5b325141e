// SPDX-License-Identifier: GPL-3.0-or-later
// Golden outputs of the quarterly report on the small unit of the statements tests, for the
// second quarter (July to September against April to June): the CSV of the three tabs, the
// printed 定期報告書 of the three statements with the print dialog's defaults (しない（正式）,
// 小科目 しない) and with every line.
#include "output/reportrenderers.h"
#include "reports/quarterlyreport.h"
#include "statements/statementsfixture.h"
#include "support/golden.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace k9::test {
namespace {

struct QuarterlyGolden : ::testing::Test, StatementsUnit {
    QTemporaryDir out;

    std::vector<ReportTable> tables(const QuarterlyPrintSettings& s) {
        const QuarterlyFigures f = loadQuarterlyFigures(session, 1);
        std::vector<ReportTable> out;
        for (QuarterlyTab tab : {QuarterlyTab::BalanceSheet, QuarterlyTab::Activity, QuarterlyTab::Funds})
            out.push_back(quarterlyTable(f, tab, {.print = s, .header = quarterlyHeader(session, f, tab)}));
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
};

TEST_F(QuarterlyGolden, CsvOfTheThreeTabs) {
    const GoldenResult r = compareGolden(QStringLiteral("reports/golden/quarterly.csv"),
                                         reportAsCsv(tables(QuarterlyPrintSettings{})).bytes());
    EXPECT_TRUE(r.ok) << r.message.toStdString();
}

TEST_F(QuarterlyGolden, PrintedPeriodicReportWithTheDefaults) {
    expectPdf("reports/golden/quarterly.pdf.txt", tables(QuarterlyPrintSettings{}));
}

TEST_F(QuarterlyGolden, PrintedPeriodicReportWithEveryLine) {
    expectPdf("reports/golden/quarterly_all.pdf.txt", tables({.zeroLines = 0, .smallLines = 0}));
}

} // namespace
} // namespace k9::test
