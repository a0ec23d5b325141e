// SPDX-License-Identifier: GPL-3.0-or-later
// Golden outputs of the fund ledger on the small unit of the statements tests after a
// full-year run: the CSV of the 会費収入 ledger as batch mode writes it, the printout of
// every line with postings, one ledger after another, and the printout of a range of lines.
#include "ledgers/fundledger.h"
#include "output/reportrenderers.h"
#include "statements/statementsfixture.h"
#include "support/golden.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace k9::test {
namespace {

struct FundLedgerGolden : ::testing::Test, StatementsUnit {
    QTemporaryDir out;
    FundLedgerGolden() { runYear(); }
};

TEST_F(FundLedgerGolden, CsvOfOneLine) {
    const GoldenResult r =
        compareGolden(QStringLiteral("ledgers/golden/fundledger.csv"),
                      reportAsCsv(ledger::fundLedgerReport(session, QStringLiteral("100"))).bytes());
    EXPECT_TRUE(r.ok) << r.message.toStdString();
}

TEST_F(FundLedgerGolden, PrintoutOfEveryLineWithPostings) {
    const auto ledgers =
        ledger::fundLedgersToPrint(session.www, ledger::storedLedgerPeriod(session),
                                   {.scope = ledger::FundPrintScope::All, .printEmpty = false});
    const QString file = out.filePath(QStringLiteral("report.pdf"));
    writeReportPdf({reportAsPages(ledger::fundLedgerPrintout(session, ledgers, 0, true, false, false))},
                   file);
    const GoldenResult r = comparePdfGolden(QStringLiteral("ledgers/golden/fundledger_all.pdf.txt"), file);
    EXPECT_TRUE(r.ok) << r.message.toStdString();
}

// "勘定科目を範囲指定して、連続印刷をする。" from 会費収入 (100) to 支出計 (400), for a period
// from August: the total lines 収入計 and 支出計 are left out; 会費収入, without postings since
// August but with a carry-forward of 500, is kept ("印刷する"), and 消耗品費支出 prints its
// September posting; each ledger starts a page and carries its own code line.
TEST_F(FundLedgerGolden, PrintoutOfARangeOfLines) {
    runYear("2015-08-01");
    const auto ledgers = ledger::fundLedgersToPrint(
        session.www, ledger::storedLedgerPeriod(session),
        {.scope = ledger::FundPrintScope::Range, .first = 100, .last = 400, .printEmpty = true});
    const QString file = out.filePath(QStringLiteral("report.pdf"));
    writeReportPdf({reportAsPages(ledger::fundLedgerPrintout(session, ledgers, 0, true, false, false))},
                   file);
    const GoldenResult r = comparePdfGolden(QStringLiteral("ledgers/golden/fundledger_range.pdf.txt"), file);
    EXPECT_TRUE(r.ok) << r.message.toStdString();
}

} // namespace
} // namespace k9::test
