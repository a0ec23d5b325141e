// SPDX-License-Identifier: GPL-3.0-or-later
// The batch verb "ledger" on the demo corporation: the grid's rows written as CSV whose
// final balance is the engine's closing balance, the CSV export layout of "CSV出力", and the
// refusals of bad arguments, an unknown account and of a PDF without graphics.
#include "app/batch.h"
#include "ledgers/ledger.h"
#include "ledgers/ledgerexport.h"
#include "store/cp932.h"
#include "store/csv.h"
#include "store/database.h"
#include "store/prompter.h"
#include "support/demobatch.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

namespace k9 {
namespace {

using test::VerbRun;

// Runs the batch verb "ledger" with the demo data, unit 1 and the April 2026 to March 2027 period
// already given, so each test passes only its own options.
class LedgerVerb : public test::DemoBatchTest {
protected:
    VerbRun run(const QStringList& extra) {
        QStringList args = {"ledger", "--data",     "demo", "--unit",    "1",
                            "--from", "2026-04-01", "--to", "2027-03-31"};
        args << extra;
        return DemoBatchTest::run(args);
    }

    // The verb's CSV files are read as CP932 lines.
    static QStringList readLines(const QString& file) { return test::readCp932Lines(file); }
};

TEST_F(LedgerVerb, WritesTheGridRowsEndingOnTheEnginesClosingBalance) {
    const QString file = folders->path(QStringLiteral("cash.csv"));
    const VerbRun r = run({"--account", "10100", "--format", "csv", "--out", file});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    const QStringList lines = readLines(file);
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.front(),
              QStringLiteral("\"伝票番号\",\"日付\",\"税区分\",\"相手科目\",\"摘要名１\",\"摘要名２\","
                             "\"借　　方\",\"貸　　方\",\"残　　高\""));
    // The carry-forward row has no voucher number, so the line starts with a comma and its money
    // fields are empty.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral(",\"\",\"\",\"\",\"繰り越し\",\"\",,,")))
        << lines[1].toStdString();
    const QStringList total = splitCsvLine(lines.back());
    // Nine fields, as in the header: field 4 is the first description and field 8 the balance.
    ASSERT_EQ(total.size(), 9);
    EXPECT_EQ(total[4], QStringLiteral("　　　　合　　　計"));

    Database www;
    // The run's work database holds both the engine's closing balance in kamoku and the ledger
    // rows in WTBL2.
    www.open(appDir + QStringLiteral("WKData/k9.db"), Database::Kind::Work);
    const long long closing =
        www.scalar(QStringLiteral("SELECT \"残高合計\" FROM \"kamoku\" WHERE \"code\"='10100'")).toLongLong();
    EXPECT_EQ(total[8].toLongLong(), closing);
    EXPECT_GT(lines.size(), 20);
    // Every listed line is in the stored ledger.
    EXPECT_EQ(www.rowCount(QStringLiteral("WTBL2")), lines.size() - 1);
}

TEST_F(LedgerVerb, RefusesBadArgumentsUnknownAccountsAndPdf) {
    const QString file = folders->path(QStringLiteral("x.csv"));
    // Exit code 2 for argument errors: no account, a format other than csv or pdf, an empty --sub,
    // and no --out.
    EXPECT_EQ(run({"--format", "csv", "--out", file}).rc, 2);
    EXPECT_EQ(run({"--account", "10100", "--format", "xls", "--out", file}).rc, 2);
    EXPECT_EQ(run({"--account", "10100", "--sub", "", "--format", "csv", "--out", file}).rc, 2);
    EXPECT_EQ(run({"--account", "10100", "--format", "csv"}).rc, 2);
    // Refusals are said on the error stream with exit code 1. The printout needs a graphics
    // environment, which this test program has none of.
    const VerbRun pdf = run({"--account", "10100", "--format", "pdf", "--out", file});
    EXPECT_EQ(pdf.rc, 1);
    EXPECT_FALSE(pdf.err.isEmpty());
    const VerbRun unknown = run({"--account", "99999", "--format", "csv", "--out", file});
    EXPECT_EQ(unknown.rc, 1);
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("科目コード 99999 の入力科目がありません。")))
        << unknown.err.toStdString();
    const VerbRun sub = run({"--account", "10100", "--sub", "777", "--format", "csv", "--out", file});
    EXPECT_EQ(sub.rc, 1);
    EXPECT_TRUE(sub.err.contains(QStringLiteral("補助科目 777 がありません。"))) << sub.err.toStdString();
    // None of the refused runs creates the output file.
    EXPECT_FALSE(QFile::exists(file));
}

TEST(LedgerCsv, ExportWritesTheStoredColumnsAndAsksBeforeReplacing) {
    ledger::LedgerRow carry;
    carry.kind = ledger::RowKind::CarryForward;
    carry.tekiyou1 = QStringLiteral("繰り越し");
    carry.balance = Money::fromYen(1300);
    ledger::LedgerRow line;
    line.voucher = 4;
    line.subNo = 1;
    line.date = QDate(2015, 5, 20);
    line.counterName = QStringLiteral("諸　口");
    line.ownSubName = QStringLiteral("Ａ銀行");
    line.tekiyou1 = QStringLiteral("出張\"用品\"");
    line.credit = Money::fromYen(1234567);
    CsvWriter writer;
    ledger::writeLedgerCsv({carry, line}, writer);
    const QStringList lines = cp932::decode(writer.bytes()).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("\"Denpyou_No\",\"Sub_No\",\"hizuke\",\"aitekamoku\",\"Ahojokamoku\","
                                       "\"tekiyou1\",\"tekiyou2\",\"Lkingaku\",\"Rkingaku\",\"zandaka\""));
    // The carry-forward has no voucher or sub number, so both fields are empty, text fields are
    // quoted even when empty, and the balance is written bare.
    EXPECT_EQ(lines[1], QStringLiteral(",,\"\",\"\",\"\",\"繰り越し\",\"\",,,1300"));
    // An embedded quote is doubled inside the quoted field, and the amount has no separators,
    // unlike the grid's "1,234,567" below.
    EXPECT_EQ(lines[2],
              QStringLiteral("4,1,\"2015/05/20\",\"諸　口\",\"Ａ銀行\",\"出張\"\"用品\"\"\",\"\",,1234567,"));
    EXPECT_EQ(ledger::gridText(line, ledger::LedgerColumn::Credit), QStringLiteral("1,234,567"));
    EXPECT_EQ(ledger::gridText(line, ledger::LedgerColumn::Date), QStringLiteral("2015/05/20"));
    // The line's balance was never set, so the grid shows it blank.
    EXPECT_EQ(ledger::gridText(line, ledger::LedgerColumn::Balance), QString());

    test::TempFolders folders;
    const QString file = folders.path(QStringLiteral("元帳.CSV"));
    RecordingPrompter prompter;
    // A new file is written without a question.
    ASSERT_TRUE(ledger::exportLedgerCsv({carry}, file, prompter));
    EXPECT_TRUE(prompter.shown.empty());
    prompter.answers = {Answer::No};
    // When the file exists and the answer is No, the export returns false and leaves the old file,
    // with its header and carry-forward line, as it was.
    EXPECT_FALSE(ledger::exportLedgerCsv({carry, line}, file, prompter));
    EXPECT_EQ(prompter.last(), overwriteQuestion());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(cp932::decode(f.readAll()).count(QStringLiteral("\r\n")), 2);
    EXPECT_TRUE(ledger::defaultCsvFile().endsWith(QStringLiteral("/元帳.CSV")));
}

} // namespace
} // namespace k9
