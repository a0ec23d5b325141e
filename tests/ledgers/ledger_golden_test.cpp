// SPDX-License-Identifier: GPL-3.0-or-later
// Golden outputs of the general ledger on the hand-computed unit of the ledger tests (May to
// July): the cash ledger's grid as batch mode writes it, the "CSV出力" file, the printout of
// the cash ledger and of a sub-account, and all accounts printed as one preview document.
#include "ledgers/ledgerexport.h"
#include "ledgers/ledgerfixture.h"
#include "ledgers/ledgerprint.h"
#include "ledgers/ledgerprintout.h"
#include "output/reportrenderers.h"
#include "store/csv.h"
#include "support/golden.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace k9::test {
namespace {

// Each test gets its own temporary folder for the PDF and a session on which the period has
// already been run, so every golden compares ledgers built from the same hand-computed journal.
struct LedgerGolden : ::testing::Test, LedgerFixture {
    QTemporaryDir out;

    LedgerGolden() {
        // The corporation name is set on the session before runPeriod(), so every ledger in these
        // tests is built from a session that already carries it.
        session.corporationName = QStringLiteral("公益財団法人テスト協会");
        runPeriod();
    }

    // Writes the documents to report.pdf in the temporary folder and compares that file with the
    // golden; each call reuses the same path, so a second call in one test overwrites the first
    // file after its comparison is done.
    void expectPdf(const char* golden, const std::vector<ReportDocument>& docs) {
        const QString file = out.filePath(QStringLiteral("report.pdf"));
        writeReportPdf(docs, file);
        const GoldenResult r = comparePdfGolden(QString::fromUtf8(golden), file);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
    }
    void expectCsv(const char* golden, const QByteArray& bytes) {
        // Compares the bytes as given, so the encoding and line ends of the CSV are part of the
        // golden.
        const GoldenResult r = compareGolden(QString::fromUtf8(golden), bytes);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
    }
};

TEST_F(LedgerGolden, CashLedgerGridAndCsvExport) {
    const ledger::Ledgers cash = ledger::showAccountLedger(session, QStringLiteral("10100"));
    // The same cash ledger in two layouts: the grid's tables rendered as CSV, and writeLedgerCsv's
    // stored-column layout collected in a CsvWriter.
    expectCsv("ledgers/golden/cash.csv", reportAsCsv(ledger::ledgerTables(cash, {}, {})).bytes());
    CsvWriter stored;
    ledger::writeLedgerCsv(cash.rows, stored);
    expectCsv("ledgers/golden/cash_csvout.csv", stored.bytes());
}

TEST_F(LedgerGolden, CashAndSubAccountPrintouts) {
    const ledger::Ledgers cash = ledger::showAccountLedger(session, QStringLiteral("10100"));
    // The cash ledger is printed with false and the sub-account ledger with true as the third
    // argument, and each printout has its own golden.
    expectPdf("ledgers/golden/cash.pdf.txt", reportAsPages(ledger::ledgerPrintout(session, cash, false, {})));
    const ledger::Ledgers bank =
        ledger::showSubAccountLedger(session, QStringLiteral("10200"), QStringLiteral("001"));
    expectCsv("ledgers/golden/bank_a.csv", reportAsCsv(ledger::ledgerTables(bank, {}, {})).bytes());
    expectPdf("ledgers/golden/bank_a.pdf.txt",
              reportAsPages(ledger::ledgerPrintout(session, bank, true, {})));
}

TEST_F(LedgerGolden, AllAccountsInOnePreviewDocument) {
    ledger::PrintChoice choice;
    choice.range = ledger::PrintRange::AllAccounts;
    choice.printWithoutLines = true;
    const ledger::Ledgers all = ledger::printLedgers(session, choice);
    ledger::LedgerPrintOptions options;
    // First printed with default options; the same ledgers are then printed again with continuous
    // on and page numbers off, against a second golden.
    const auto docs = reportAsPages(ledger::ledgerPrintout(session, all, false, options));
    expectPdf("ledgers/golden/all.pdf.txt", {ledger::previewDocument(docs, options)});
    options.continuous = true;
    options.pageNumbers = false;
    expectPdf("ledgers/golden/all_continuous.pdf.txt",
              {ledger::previewDocument(reportAsPages(ledger::ledgerPrintout(session, all, false, options)),
                                       options)});
}

} // namespace
} // namespace k9::test
