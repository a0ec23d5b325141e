// SPDX-License-Identifier: GPL-3.0-or-later
// Golden outputs of the chart printouts on a small chart: the link check list (an input
// account paired on both sides, one paired through its FlgH, a heading and a total line,
// an account without fund lines) and the lists of accounts, fund-statement lines and
// sub-accounts, as CSV and as the printed PDF's text.
#include "chart/chartprintouts.h"
#include "chartfixture.h"
#include "output/reportrenderers.h"
#include "support/golden.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace k9::test {
namespace {

// Builds a chart of seven accounts, four fund-statement lines and two sub-accounts in the data
// folder. Each chart printout is then checked against stored golden files twice: once as CSV bytes
// and once as the text of a PDF written to a temporary folder. The constructor fills the chart and
// the report header that all four tests share. Each test builds one ReportTable and hands it to
// expect. The link check test must first fill the work folder's list, because its table is read
// from the work folder, not the data folder.
struct ChartPrintoutGolden : ::testing::Test, ChartFolders {
    // Holds the PDF that each test writes; QTemporaryDir removes the folder when the fixture is
    // destroyed.
    QTemporaryDir out;
    ReportHeader header;

    ChartPrintoutGolden() {
        Database& db = aaa();
        addAccount(db, "10000", "資産の部", {{"FlgA", 9}, {"FlgB", 1}, {"FlgC", 0}});
        addAccount(db, "10010", "　１．流動資産", {{"FlgA", 2}, {"FlgB", 1}, {"FlgC", 0}});
        addAccount(db, "10100", "　　　現　金", {{"FlgA", 0}, {"FlgB", 1}, {"FlgC", 0}, {"FlgG", 1}});
        addAccount(db, "10120", "　　　普通預金",
                   {{"FlgA", 0}, {"FlgB", 1}, {"FlgC", 0}, {"FlgD", 1}, {"FlgG", 1}});
        addAccount(db, "10320", "　　　土地", {{"FlgA", 0}, {"FlgB", 1}, {"FlgC", 0}, {"FlgH", 21}});
        addAccount(db, "10900", "　流動資産合計", {{"FlgA", 1}, {"FlgB", 1}, {"FlgC", 0}, {"FlgE", 1}});
        addAccount(db, "40100", "　　　会費収入", {{"FlgA", 0}, {"FlgB", 2}, {"FlgC", 1}, {"FlgF", 1}});
        addFundLine(db, 100, "*****", "Ⅰ　事業活動収支の部", {{"FlgA", 9}, {"FlgB", 2}, {"FlgC", 1}});
        addFundLine(db, 200, "40100", "　　会費収入", {{"FlgA", 0}, {"FlgB", 2}, {"FlgC", 1}, {"FlgG", 500}});
        addFundLine(db, 300, "10320", "　　土地取得支出", {{"FlgA", 0}, {"FlgB", 2}, {"FlgC", 0}});
        addFundLine(db, 400, "90021", "　　基本財産取崩収入",
                    {{"FlgA", 0}, {"FlgB", 2}, {"FlgC", 1}, {"FlgH", 21}});
        addSubAccount(db, "10120", "001", "第一銀行本店");
        addSubAccount(db, "10120", "002", "ゆうちょ銀行");
        header.corporationLabel = QStringLiteral("法人名");
        header.corporationName = QStringLiteral("公益財団法人　試験会");
        header.unitLabel = QStringLiteral("会計名");
        header.unitName = QStringLiteral("一般会計");
    }

    void expect(const char* csvGolden, const char* pdfGolden, const ReportTable& t) {
        const GoldenResult csv = compareGolden(QString::fromUtf8(csvGolden), reportAsCsv({t}).bytes());
        EXPECT_TRUE(csv.ok) << csv.message.toStdString();
        const QString file = out.filePath(QStringLiteral("list.pdf"));
        // The file name is fixed, but gtest builds a new fixture, and so a new temporary folder,
        // for each test.
        writeReportPdf({reportAsPages(t)}, file);
        const GoldenResult pdf = comparePdfGolden(QString::fromUtf8(pdfGolden), file);
        EXPECT_TRUE(pdf.ok) << pdf.message.toStdString();
    }
};

TEST_F(ChartPrintoutGolden, LinkCheckList) {
    // Must come before linkCheckTable, which reads the list that this call writes into the work
    // folder.
    chartprint::buildLinkCheckList(aaa(), www());
    expect("chart/golden/linkcheck.csv", "chart/golden/linkcheck.pdf.txt",
           chartprint::linkCheckTable(www(), header));
}

TEST_F(ChartPrintoutGolden, Accounts) {
    expect("chart/golden/accounts.csv", "chart/golden/accounts.pdf.txt",
           chartprint::accountsTable(aaa(), header));
}

TEST_F(ChartPrintoutGolden, FundLines) {
    expect("chart/golden/fundlines.csv", "chart/golden/fundlines.pdf.txt",
           chartprint::fundLinesTable(aaa(), header));
}

TEST_F(ChartPrintoutGolden, SubAccounts) {
    expect("chart/golden/subaccounts.csv", "chart/golden/subaccounts.pdf.txt",
           chartprint::subAccountsTable(aaa(), header));
}

} // namespace
} // namespace k9::test
