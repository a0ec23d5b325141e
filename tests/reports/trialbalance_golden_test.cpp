// SPDX-License-Identifier: GPL-3.0-or-later
// Golden outputs of the trial balance and the reports behind its buttons, on the small unit
// of the statements tests after a full-year run: the CSV of batch mode, layout A of the
// three tabs (zero lines left out, every level shaded; and every line with the adjusting
// title), layout B with sub-accounts, the sub-account totals, the description totals and
// detail, and the activity-versus-fund check.
#include "output/reportheader.h"
#include "output/reportrenderers.h"
#include "reports/trialbalanceexport.h"
#include "reports/trialbalanceprint.h"
#include "statements/statementsfixture.h"
#include "support/golden.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace k9::test {
namespace {

// Fixture shared by every golden test: the constructor runs the statements unit's full year and
// then loads the trial balance. Each test therefore reads the same totals, and each PDF it writes
// goes into the temporary folder held in out.
struct TrialBalanceGolden : ::testing::Test, StatementsUnit {
    QTemporaryDir out;
    TrialBalance tb;

    TrialBalanceGolden() {
        runYear();
        tb = loadTrialBalance(session.www);
    }

    ReportHeader header() { return unitReportHeader(session, QString()); }

    // Zero lines are shown at table level, so which lines reach the page is decided by the print
    // settings in s. adjustingMode picks the title suffix: 1 adds 【整理伝票を除く】 and 2 adds 【整理伝票のみ】.
    TrialTableOptions options(const TrialPrintSettings& s, int adjustingMode) {
        return {.showZeroLines = true, .print = s, .header = header(), .adjustingMode = adjustingMode};
    }

    void expectPdf(const char* golden, const std::vector<ReportDocument>& docs) {
        // Every call writes to the same report.pdf, replacing the previous one. Each file is
        // compared before the next call overwrites it.
        const QString file = out.filePath(QStringLiteral("report.pdf"));
        writeReportPdf(docs, file);
        const GoldenResult r = comparePdfGolden(QString::fromUtf8(golden), file);
        // The message from the golden comparison is streamed into the failure, so a mismatch
        // explains itself.
        EXPECT_TRUE(r.ok) << r.message.toStdString();
    }

    void expectCsv(const char* golden, const QByteArray& bytes) {
        const GoldenResult r = compareGolden(QString::fromUtf8(golden), bytes);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
    }
};

TEST_F(TrialBalanceGolden, BatchCsvOfTheThreeTabs) {
    // The CSV is built from empty options, and its bytes are compared exactly, so encoding and
    // line endings count as much as the figures.
    expectCsv("reports/golden/trialbalance.csv", reportAsCsv(trialBalanceTables(tb, {})).bytes());
}

TEST_F(TrialBalanceGolden, LayoutAOfTheThreeTabs) {
    TrialPrintSettings s;
    // Shading 3 shades FlgA levels 1 to 3, which gives "every level shaded".
    s.shading = 3;
    std::vector<ReportDocument> docs;
    for (TrialTab tab : {TrialTab::BalanceSheet, TrialTab::NetAssets, TrialTab::Funds})
        docs.push_back(reportAsPages(trialBalanceTable(tb, tab, options(s, 0))));
    expectPdf("reports/golden/trialbalance_a.pdf.txt", docs);
}

TEST_F(TrialBalanceGolden, LayoutAWithEveryLineWithoutSmallAccounts) {
    TrialPrintSettings s;
    // zeroLines 0 prints all-zero lines and smallAccounts 1 leaves out lines flagged as small
    // accounts. With adjustingMode 1 below, the titles carry 【整理伝票を除く】.
    s.zeroLines = 0;
    s.smallAccounts = 1;
    s.rowHeight = 20;
    std::vector<ReportDocument> docs;
    for (TrialTab tab : {TrialTab::BalanceSheet, TrialTab::NetAssets, TrialTab::Funds})
        docs.push_back(reportAsPages(trialBalanceTable(tb, tab, options(s, 1))));
    expectPdf("reports/golden/trialbalance_a_all.pdf.txt", docs);
}

TEST_F(TrialBalanceGolden, LayoutBWithSubAccounts) {
    TrialPrintSettings s;
    s.zeroLines = 0;
    std::vector<ReportDocument> docs;
    // Only the balance sheet and net-assets tabs are printed in layout B here.
    for (TrialTab tab : {TrialTab::BalanceSheet, TrialTab::NetAssets})
        docs.push_back(reportAsPages(trialBalanceLayoutBTable(tb, tab, options(s, 0))));
    expectPdf("reports/golden/trialbalance_b.pdf.txt", docs);
}

TEST_F(TrialBalanceGolden, SubAccountTotals) {
    expectPdf("reports/golden/subaccounttotals.pdf.txt",
              {reportAsPages(
                  subAccountTotalsTable(subAccountTotals(session.www, QStringLiteral("00000")), header()))});
}

TEST_F(TrialBalanceGolden, DescriptionTotalsAndDetail) {
    expectPdf("reports/golden/descriptiontotals.pdf.txt",
              {reportAsPages(descriptionTotalsTable(QStringLiteral("　　受取会費"),
                                                    descriptionTotals(session.www, QStringLiteral("41000")),
                                                    header()))});
    expectPdf(
        "reports/golden/descriptiondetail.pdf.txt",
        {reportAsPages(descriptionDetailTable(
            QStringLiteral("会費"), descriptionDetail(session.www, QStringLiteral("41000")), header()))});
}

TEST_F(TrialBalanceGolden, ActivityAgainstFundCheck) {
    expectPdf("reports/golden/fundcheck.pdf.txt",
              {reportAsPages(fundCheckTable(fundCheckLines(session.www), header()))});
}

} // namespace
} // namespace k9::test
