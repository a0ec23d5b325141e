// SPDX-License-Identifier: GPL-3.0-or-later
// The batch verbs import-vouchers, totals and demo, run through runBatch as the k9 binary
// runs them: a journal CSV file imported all or nothing, the totals written as CSV, and
// the demo corporation whose trial balance agrees in every check pair.
#include "app/batch.h"
#include "app/batchtotals.h"
#include "app/demo.h"
#include "app/unitregister.h"
#include "appfixture.h"
#include "chart/chartsync.h"
#include "engine/enginemessages.h"
#include "journal/journalimport.h"
#include "store/cp932.h"
#include "store/csv.h"
#include "store/prompter.h"
#include "store/session.h"
#include "support/demobatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <gtest/gtest.h>
#include <ostream>

namespace k9 {
namespace {

using BatchRun = test::VerbRun;

// The verbs run on 1 May 2016 unless a test says otherwise.
BatchRun runVerb(const QString& appDir, const QStringList& args, const QDate& today = QDate(2016, 5, 1)) {
    // Forwards to the shared fixture helper with the chosen day as today. The default of 1 May
    // 2016 falls in the fiscal year that the 2016 data folder opens on 2016-04-01, so dated lines
    // from April 2016 onwards are accepted. The returned rc, err and messages are what every test
    // here checks.
    return test::runVerb(appDir, args, today);
}

// The 17 column names of a journal file, each quoted. They are plain ASCII, so the same bytes
// serve as the header of a CP932 file and of a UTF-8 file, and the raw-byte tests prepend them
// unconverted.
const char* const kHeader =
    "\"SNo\",\"Sub_No\",\"hizuke\",\"Lcode\",\"Rcode\",\"LHcode\",\"RHcode\",\"Lkingaku\",\"Rkingaku\","
    "\"tekiyou1\",\"tekiyou2\",\"LflgS\",\"RflgS\",\"FlgT\",\"FlgU\",\"FlgV\",\"FlgW\"";

// A journal CSV file from UTF-8 lines (the header is added), written as CP932 with CR LF.
void writeJournal(const QString& file, const QStringList& lines, bool withHeader = true) {
    QStringList all;
    if (withHeader)
        all << QString::fromUtf8(kHeader);
    all << lines;
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The lines are joined with CR LF and a CR LF is added at the end, so the last line ends like
    // the others. The whole text is then converted to CP932 bytes. If the open fails, ASSERT_TRUE
    // returns from this void helper and writes nothing.
    f.write(cp932::encode(all.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

// A program folder with the data folder 2016/ (fiscal year from 2016-04-01) on the standard
// chart, with units 1 "公益目的事業会計" and 2 "法人会計".
class BatchBooks : public ::testing::Test {
protected:
    void SetUp() override {
        appDir = folders.path(QStringLiteral("k9/"));
        // The init verb makes the program folder and the data folder 2016. The ASSERT ends SetUp,
        // so a failed init does not run a test on half-made books.
        ASSERT_EQ(runVerb(appDir, {"init", "--data", "2016"}).rc, kExitOk);
        Session s;
        // The session opens on the data folder as of 1 May 2016, the same day runVerb uses by
        // default.
        openBatchSession(s, appDir, QStringLiteral("2016"), QDate(2016, 5, 1));
        // Names unit code 1 and sets its F1 column to 1. The next statement does the same for code
        // 2, so both units of the class comment exist before the chart is copied.
        s.aaa.updateRows(
            QStringLiteral("BUMON"),
            {{QStringLiteral("Bumonmei"), QStringLiteral("公益目的事業会計")}, {QStringLiteral("F1"), 1}},
            QStringLiteral("\"code\"=1"));
        s.aaa.updateRows(
            QStringLiteral("BUMON"),
            {{QStringLiteral("Bumonmei"), QStringLiteral("法人会計")}, {QStringLiteral("F1"), 1}},
            QStringLiteral("\"code\"=2"));
        copyTemplateChart(s, 0);
        // Runs after the template chart is copied, so the copied accounts are the ones brought in
        // line with the two named units.
        syncChartToUnits(s.aaa, s.www, UnitSubAccountNames::Common);
        // Both accounts get an opening balance of 500,000 yen. The totals test derives its cash
        // figure of 210,000 from this 500,000.
        s.aaa.run(
            QStringLiteral("UPDATE \"Mkamoku\" SET \"期首繰越\"=500000 WHERE \"code\" IN ('10100','30300')"));
        // The rent is spread over the two units (the common voucher 990001 posts it).
        s.aaa.run(
            QStringLiteral("UPDATE \"kamoku\" SET \"A00\"=100,\"A01\"=50,\"A02\"=50 WHERE \"code\"='52130'"));
    }

    // Opens the data folder for a look at its tables.
    Database& books() {
        // Opens the data database on first use only and keeps the connection for the rest of the
        // test. Later calls reuse it, including after the import verb has written to the same
        // file.
        if (!aaa.isOpen())
            aaa.open(appDir + QStringLiteral("2016/k9.db"), Database::Kind::Data);
        return aaa;
    }
    // Counts journal lines, not vouchers. kGoodJournal gives 4 lines from 3 vouchers, because
    // voucher 10002 has two lines.
    int journalLines() { return books().scalar(QStringLiteral("SELECT COUNT(*) FROM \"denpyou1\"")).toInt(); }
    BatchRun import(const QStringList& lines, bool withHeader = true) {
        // Each call rewrites the same in.csv, so a test that imports twice imports only the second
        // file's lines the second time.
        const QString file = folders.path(QStringLiteral("in.csv"));
        writeJournal(file, lines, withHeader);
        return runVerb(appDir, {"import-vouchers", "--data", "2016", "--file", file});
    }

    test::TempFolders folders;
    QString appDir;
    Database aaa;
};

// Two vouchers of unit 1 (a compound one with the withholding on 預り金) and a common line.
const QStringList kGoodJournal = {
    "10001,1,\"2016/04/"
    "05\",\"10120\",\"41410\",\"1\",\"\",100000,100000,\"事業収益／4月分\",\"\",0,0,1,0,0,0",
    "10002,1,\"2016/04/25\",\"51010\",\"10100\",\"\",\"\",300000,270000,\"給料手当\",\"\",0,0,1,0,0,0",
    "10002,2,\"2016/04/25\",\"\",\"20120\",\"\",\"001\",,30000,\"源泉所得税\",\"\",0,0,1,0,0,0",
    "990001,1,\"2016/04/27\",\"52130\",\"10100\",\"\",\"\",40000,40000,\"家賃\",\"\",,,0,0,0,",
};

TEST_F(BatchBooks, ImportVouchersWritesEveryLineAndReplacesVouchersOfTheSameNumber) {
    BatchRun run = import(kGoodJournal);
    ASSERT_EQ(run.rc, kExitOk) << run.err.toStdString();
    EXPECT_EQ(journalLines(), 4);
    EXPECT_TRUE(run.messages.join(' ').contains(QStringLiteral("仕訳 4 行（伝票 3 件")))
        << run.messages.join(' ').toStdString();
    {
        Statement st = books().prepare(QStringLiteral(
            "SELECT \"hizuke\",\"LHcode\",\"Lkingaku\",\"Rkingaku\",\"tekiyou1\",\"FlgT\" FROM \"denpyou1\" "
            "WHERE \"SNo\"=10001"));
        ASSERT_TRUE(st.step());
        EXPECT_EQ(st.date(0), QDate(2016, 4, 5));
        // The file gives "1" and the stored code is "001", because it is padded to three digits.
        EXPECT_EQ(st.text(1), QStringLiteral("001")); // the sub-account code takes three digits
        EXPECT_EQ(st.money(2), Money::fromYen(100000));
        EXPECT_EQ(st.money(3), Money::fromYen(100000));
        EXPECT_EQ(st.text(4), QStringLiteral("事業収益／4月分"));
        // FlgT keeps the unit number given in the file's FlgT column, here unit 1.
        EXPECT_EQ(st.integer(5), 1);
    }

    // Voucher 10002 comes again with one line only: its two old lines go.
    run =
        import({"10002,1,\"2016/04/26\",\"51010\",\"10100\",\"\",\"\",5000,5000,\"訂正\",\"\",0,0,1,0,0,0"});
    // The file holds only voucher 10002. Its two old lines are replaced by the one new line, so
    // the journal goes from 4 lines to 3 (4 − 2 + 1).
    ASSERT_EQ(run.rc, kExitOk) << run.err.toStdString();
    EXPECT_EQ(journalLines(), 3);
    // A scalar on SNo 10002 now finds the single new line, with 5000 and not the old 300,000.
    EXPECT_EQ(
        books().scalar(QStringLiteral("SELECT \"Lkingaku\" FROM \"denpyou1\" WHERE \"SNo\"=10002")).toInt(),
        5000);
}

// A file at least as long as the journal has the journal's indexes built once after its
// lines; a shorter one keeps them up line by line. Either way every index is there after
// the import and agrees with the journal.
TEST_F(BatchBooks, ImportLeavesEveryJournalIndexInPlace) {
    // Lists the journal table's indexes in name order. The test on sql IS NOT NULL skips SQLite's
    // automatic indexes for constraints, whose sql is NULL, so only the declared indexes are
    // compared.
    auto indexes = [&] {
        QStringList names;
        Statement st = books().prepare(
            QStringLiteral("SELECT \"name\" FROM \"sqlite_master\" WHERE \"type\"='index' AND "
                           "\"tbl_name\"='denpyou1' AND \"sql\" IS NOT NULL ORDER BY \"name\""));
        while (st.step())
            names << st.text(0);
        return names;
    };
    const QStringList all = indexes();
    // Taken before any import. The later checks require exactly these three names to come back
    // after each import.
    ASSERT_EQ(all.size(), 3) << all.join(' ').toStdString();
    // The first file has 4 lines against an empty journal, so it is at least as long as the
    // journal and goes down the rebuild-after path. The second file has 1 line against 4 journal
    // lines and goes down the line-by-line path.
    for (const QStringList& file :
         {kGoodJournal, // into the empty journal: the indexes are built after the lines
          QStringList{
              "10003,1,\"2016/04/26\",\"51010\",\"10100\",\"\",\"\",5000,5000,\"文具\",\"\",0,0,1,0,0,0"}}) {
        const BatchRun run = import(file);
        ASSERT_EQ(run.rc, kExitOk) << run.err.toStdString();
        EXPECT_EQ(indexes(), all);
        // integrity_check also checks that each index matches its table, so a stale index built on
        // the bulk path would show here.
        EXPECT_EQ(books().scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }
    // 4 lines from kGoodJournal plus the single line of 10003 gives 5.
    EXPECT_EQ(journalLines(), 5);
}

struct BadImportCase {
    const char* name;
    QStringList lines; // after the header
    int badLine;       // the line number the refusal names
    const char* reason;
    // Defaults to true, so only cases that set it to false write a file without the header.
    bool withHeader = true;
};

// gtest prints parameters with this instead of a byte dump of the struct, so a failure names the
// case.
void PrintTo(const BadImportCase& c, std::ostream* os) {
    *os << c.name;
}

const QString kOk = QStringLiteral(
    "10001,1,\"2016/04/05\",\"10100\",\"41410\",\"\",\"\",1000,1000,\"会費\",\"\",0,0,1,0,0,0");

// Only converts the UTF-8 literal. The name marks the line that differs from a good one.
QString lineWith(const char* changed) {
    return QString::fromUtf8(changed);
}

const BadImportCase kBadImports[] = {
    {"NoHeader", {kOk}, 1, "見出し行", false},
    {"TooFewItems", {kOk, lineWith("10002,1,\"2016/04/05\",\"10100\"")}, 3, "項目が 4 個"},
    {"ImpossibleDate",
     {lineWith("10001,1,\"2016/02/30\",\"10100\",\"41410\",\"\",\"\",1,1,\"\",\"\",0,0,1,0,0,0")},
     2,
     "日付「2016/02/30」"},
    {"BeforeFiscalYear",
     {lineWith("10001,1,\"2016/03/31\",\"10100\",\"41410\",\"\",\"\",1,1,\"\",\"\",0,0,1,0,0,0")},
     2,
     "会計期首"},
    {"UnknownAccount",
     {kOk, lineWith("10002,1,\"2016/04/05\",\"19999\",\"41410\",\"\",\"\",1,1,\"\",\"\",0,0,1,0,0,0")},
     3,
     "【19999】は科目にありません"},
    {"HeadingLine",
     {lineWith("10001,1,\"2016/04/05\",\"10000\",\"41410\",\"\",\"\",1,1,\"\",\"\",0,0,1,0,0,0")},
     2,
     "仕訳を入力できません"},
    {"SubAccountMissing",
     {lineWith("10001,1,\"2016/04/05\",\"10120\",\"41410\",\"\",\"\",1,1,\"\",\"\",0,0,1,0,0,0")},
     2,
     "補助科目コードが必要"},
    {"SubAccountNotRegistered",
     {lineWith("10001,1,\"2016/04/05\",\"10120\",\"41410\",\"9\",\"\",1,1,\"\",\"\",0,0,1,0,0,0")},
     2,
     "【009】は登録されていません"},
    {"TransferSubAccountNotRegistered",
     {lineWith("10001,1,\"2016/04/05\",\"10100\",\"10350\",\"\",\"925\",1,1,\"\",\"\",0,0,1,0,0,0"),
      lineWith("10002,1,\"2016/04/05\",\"71500\",\"10100\",\"920\",\"\",1,1,\"\",\"\",0,0,1,0,0,0")},
     3,
     "【920】は登録されていません"},
    {"AmountNotANumber",
     {lineWith("10001,1,\"2016/04/05\",\"10100\",\"41410\",\"\",\"\",1x,1,\"\",\"\",0,0,1,0,0,0")},
     2,
     "円単位の金額ではありません"},
    {"CodeWithoutAmount",
     {lineWith("10001,1,\"2016/04/05\",\"10100\",\"41410\",\"\",\"\",1,,\"\",\"\",0,0,1,0,0,0")},
     2,
     "貸方金額がありません"},
    {"Unbalanced",
     {kOk, lineWith("10002,1,\"2016/04/05\",\"51010\",\"10100\",\"\",\"\",500,400,\"\",\"\",0,0,1,0,0,0")},
     3,
     "一致しません"},
    {"DuplicateLine", {kOk, kOk}, 3, "重複"},
    {"UnregisteredUnit",
     {lineWith("10001,1,\"2016/04/05\",\"10100\",\"41410\",\"\",\"\",1,1,\"\",\"\",0,0,5,0,0,0")},
     2,
     "会計 5 は登録されていない"},
    {"UnitOutOfRange",
     {lineWith("10001,1,\"2016/04/05\",\"10100\",\"41410\",\"\",\"\",1,1,\"\",\"\",0,0,20,0,0,0")},
     2,
     "会計 20 は 0（共通）か 1～19"},
    {"AdjustingFlagOutOfRange",
     {lineWith("10001,1,\"2016/04/05\",\"10100\",\"41410\",\"\",\"\",1,1,\"\",\"\",0,0,1,2,0,0")},
     2,
     "FlgU"},
    {"TwoDatesInOneVoucher",
     {lineWith("10001,1,\"2016/04/05\",\"10100\",\"\",\"\",\"\",1,,\"\",\"\",0,0,1,0,0,0"),
      lineWith("10001,2,\"2016/04/06\",\"\",\"41410\",\"\",\"\",,1,\"\",\"\",0,0,1,0,0,0")},
     3,
     "日付が 2 行目と違います"},
};

// Each parameter gets a fresh BatchBooks SetUp, so every case starts from the same books.
class BadImportTest : public BatchBooks, public ::testing::WithParamInterface<BadImportCase> {};

TEST_P(BadImportTest, RefusesTheWholeFileNamingTheLine) {
    const BadImportCase& c = GetParam();
    // A voucher already in the journal stays as it is.
    ASSERT_EQ(import({kGoodJournal[0]}).rc, kExitOk);
    BatchRun run = import(c.lines, c.withHeader);
    EXPECT_EQ(run.rc, kExitFailed);
    // The refusal names the file first, then the line.
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("in.csv の %1行目").arg(c.badLine)) ||
                (c.badLine == 0 && run.err.startsWith(QStringLiteral("in.csv: "))))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.reason))) << run.err.toStdString();
    // Every refusal also says that no journal lines were taken in.
    EXPECT_TRUE(run.err.contains(QStringLiteral("仕訳は取り込んでいません"))) << run.err.toStdString();
    // Still the one seeded line with its 100,000, so nothing of the refused file reached the
    // journal.
    EXPECT_EQ(journalLines(), 1);
    EXPECT_EQ(books().scalar(QStringLiteral("SELECT \"Lkingaku\" FROM \"denpyou1\"")).toInt(), 100000);
}

// The test names come from the case names, which are plain identifiers as gtest requires.
INSTANTIATE_TEST_SUITE_P(Lines, BadImportTest, ::testing::ValuesIn(kBadImports),
                         [](const auto& info) { return std::string(info.param.name); });

// Files the import cannot read as they are written: each is refused naming the line and the
// column (or the character), and the journal stays as it was.
struct MalformedFile {
    const char* name;
    // Raw bytes written after the ASCII header without conversion, so encoding faults in them
    // reach the reader as they are.
    QByteArray bytes; // after the header
    // The place the message must name right after "bad.csv の ": line and column with the column
    // name, or line and character.
    const char* where;
    const char* reason;
};

void PrintTo(const MalformedFile& c, std::ostream* os) {
    *os << c.name;
}

// Converts UTF-8 text to CP932 bytes. Cases that need bytes CP932 would not produce build their
// QByteArray directly instead.
QByteArray sjis(const char* utf8) {
    return cp932::encode(QString::fromUtf8(utf8));
}

// In TwoLinesMerged, the last item "0" runs into "10002" as "010002", so the line has far more
// than 17 items. The first extra item is column 18. GroupedAmountUnquoted splits 1,000 into "1"
// and "000" and so also reaches 18 items. Quoted, "1,000" stays one item in column 8 and is
// refused as an amount. The InvalidBytes pair follows 54 ASCII characters, so the message names
// character 55. The NUL case is built by concatenation because a NUL in a literal would end the
// QByteArray there.
const MalformedFile kMalformedFiles[] = {
    {"EighteenItems",
     sjis("10001,1,\"2016/04/05\",\"10100\",\"41410\",\"\",\"\",1000,1000,\"会費\",\"\",0,0,1,0,0,0,9\r\n"),
     "2行目 18列目", "項目が 18 個あります"},
    {"TwoLinesMerged",
     sjis("10001,1,\"2016/04/05\",\"10100\",\"41410\",\"\",\"\",1000,1000,\"会費\",\"\",0,0,1,0,0,010002,1,"
          "\"2016/04/05\",\"10100\",\"41410\",\"\",\"\",5,5,\"\",\"\",0,0,1,0,0,0\r\n"),
     "2行目 18列目", "改行が抜けて"},
    {"GroupedAmountUnquoted",
     sjis("10001,1,\"2016/04/05\",\"10100\",\"41410\",\"\",\"\",1,000,1000,\"会費\",\"\",0,0,1,0,0,0\r\n"),
     "2行目 18列目", "項目が 18 個"},
    {"GroupedAmountQuoted",
     sjis("10001,1,\"2016/04/"
          "05\",\"10100\",\"41410\",\"\",\"\",\"1,000\",\"1,000\",\"会費\",\"\",0,0,1,0,0,0\r\n"),
     "2行目 8列目（Lkingaku）", "「1,000」は円単位の金額ではありません"},
    {"UnclosedQuote",
     sjis("10001,1,\"2016/04/05\",\"10100\",\"41410\",\"\",\"\",1000,1000,\"会費,\"\",0,0,1,0,0,0\r\n"),
     "2行目 10列目（tekiyou1）", "閉じていません"},
    {"QuoteInsideUnquotedItem",
     sjis("10001,1,\"2016/04/05\",\"10100\",\"41410\",\"\",\"\",1000,1000,会\"費,\"\",0,0,1,0,0,0\r\n"),
     "2行目 10列目（tekiyou1）", "「\"」があります"},
    {"InvalidBytes",
     QByteArray(
         "10001,1,\"2016/04/05\",\"10100\",\"41410\",\"\",\"\",1000,1000,\"\x81\x20\",\"\",0,0,1,0,0,0\r\n"),
     "2行目 55文字目", "読めないバイト"},
    {"NulInsideDescription",
     QByteArray("10001,1,\"2016/04/05\",\"10100\",\"41410\",\"\",\"\",1000,1000,\"a") + QByteArray(1, '\0') +
         "b\",\"\",0,0,1,0,0,0\r\n",
     "2行目 10列目（tekiyou1）", "制御文字（U+0000）"},
    {"AmountOfThirteenDigits",
     sjis("10001,1,\"2016/04/"
          "05\",\"10100\",\"41410\",\"\",\"\",1000000000000,1000000000000,\"\",\"\",0,0,1,0,0,0\r\n"),
     "2行目 8列目（Lkingaku）", "大きすぎます（12桁"},
    {"AmountBeyondTheMoneyType",
     sjis("10001,1,\"2016/04/"
          "05\",\"10100\",\"41410\",\"\",\"\",99999999999999999999999,1,\"\",\"\",0,0,1,0,0,0\r\n"),
     "2行目 8列目（Lkingaku）", "大きすぎます"},
    {"DescriptionOverFortyBytes",
     sjis("10001,1,\"2016/04/"
          "05\",\"10100\",\"41410\",\"\",\"\",1000,1000,\"あいうえおかきくけこさしすせそたちつてとな\",\"\","
          "0,0,1,0,0,0\r\n"),
     "2行目 10列目（tekiyou1）", "42バイトあります"},
    {"TaxClassNotInTheTable",
     sjis("10001,1,\"2016/04/05\",\"10100\",\"41410\",\"\",\"\",1000,1000,\"\",\"\",77,0,1,0,0,0\r\n"),
     "2行目 12列目（LflgS）", "消費税区分 77"},
};

// Shares BatchBooks, so each malformed file meets the same fresh books.
class MalformedFileTest : public BatchBooks, public ::testing::WithParamInterface<MalformedFile> {};

TEST_P(MalformedFileTest, IsRefusedWithLineAndColumnAndChangesNothing) {
    const MalformedFile& c = GetParam();
    ASSERT_EQ(import({kGoodJournal[0]}).rc, kExitOk);
    const QString file = folders.path(QStringLiteral("bad.csv"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The header is ASCII and c.bytes go in untouched. Only the content under test decides how
        // the file reads.
        f.write(QByteArray(kHeader) + "\r\n" + c.bytes);
    }
    BatchRun run = runVerb(appDir, {"import-vouchers", "--data", "2016", "--file", file});
    EXPECT_EQ(run.rc, kExitFailed);
    // The message begins with the file's own name, then the position from the case.
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("bad.csv の ") + QString::fromUtf8(c.where)))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.reason))) << run.err.toStdString();
    // The seeded voucher is still the only line, with its 100,000 yen.
    EXPECT_EQ(journalLines(), 1);
    EXPECT_EQ(books().scalar(QStringLiteral("SELECT \"Lkingaku\" FROM \"denpyou1\"")).toInt(), 100000);
}

INSTANTIATE_TEST_SUITE_P(Files, MalformedFileTest, ::testing::ValuesIn(kMalformedFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// What the format allows is read as written: an unquoted description with a blank is one
// item, and a UTF-8 file (with or without a byte order mark) is read and said to be UTF-8.
TEST_F(BatchBooks, ImportReadsUnquotedBlanksAndUtf8Files) {
    // Date and codes are unquoted. The unquoted description holds a blank and a full-width digit
    // and must stay one item. tekiyou2 is quoted with doubled quotes that read as a "b".
    const QByteArray line =
        "10001,1,2016/04/05,10100,41410,,,1000,1000,会費 ４月分,\"a \"\"b\"\"\",0,0,1,0,0,0\r\n";
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* encoding;
    };
    // The three files carry the same line. It is CP932-encoded in the first, raw UTF-8 in the
    // second, and raw UTF-8 after the bytes EF BB BF, the UTF-8 byte order mark, in the third.
    const Case cases[] = {
        {"cp932", QByteArray(kHeader) + "\r\n" + cp932::encode(QString::fromUtf8(line)),
         "シフトJIS（CP932）"},
        {"utf8", QByteArray(kHeader) + "\r\n" + line, "ファイルの文字コード: UTF-8"},
        {"utf8bom", QByteArray("\xEF\xBB\xBF") + kHeader + "\r\n" + line, "UTF-8（BOM付き）"},
    };
    // Every case writes the same voucher 10001. Each import replaces the previous case's voucher
    // of that number, so the single-value queries below read the one line this case stored.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = folders.path(QStringLiteral("in.csv"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        BatchRun run = runVerb(appDir, {"import-vouchers", "--data", "2016", "--file", file});
        ASSERT_EQ(run.rc, kExitOk) << run.err.toStdString();
        // The run's messages name the encoding it detected, and this must match the way the case
        // wrote its bytes.
        EXPECT_TRUE(run.messages.join(' ').contains(QString::fromUtf8(c.encoding)))
            << run.messages.join(' ').toStdString();
        EXPECT_EQ(books().scalar(QStringLiteral("SELECT \"tekiyou1\" FROM \"denpyou1\"")).toString(),
                  QStringLiteral("会費 ４月分"));
        EXPECT_EQ(books().scalar(QStringLiteral("SELECT \"tekiyou2\" FROM \"denpyou1\"")).toString(),
                  QStringLiteral("a \"b\""));
    }
}

TEST_F(BatchBooks, ImportVouchersArgumentsAndMissingFolders) {
    // Without --file the verb is refused as a usage error and not as a failed run.
    EXPECT_EQ(runVerb(appDir, {"import-vouchers", "--data", "2016"}).rc, kExitUsage);
    // A missing file is a failed run whose message says the file cannot be read.
    BatchRun run = runVerb(appDir, {"import-vouchers", "--data", "2016", "--file", folders.path("none.csv")});
    EXPECT_EQ(run.rc, kExitFailed);
    EXPECT_TRUE(run.err.contains(QStringLiteral("読めません"))) << run.err.toStdString();
    writeJournal(folders.path("in.csv"), {kOk});
    // in.csv itself is valid. The run fails because data folder 2099 does not exist.
    run = runVerb(appDir, {"import-vouchers", "--data", "2099", "--file", folders.path("in.csv")});
    EXPECT_EQ(run.rc, kExitFailed);
    EXPECT_TRUE(run.err.contains(QStringLiteral("がありません"))) << run.err.toStdString();
    // The failed run must not create the folder it looked for.
    EXPECT_FALSE(QFileInfo::exists(appDir + QStringLiteral("2099"))); // no data folder is made
}

// The rows of a written CSV file, each split into its items.
std::vector<QStringList> readCsv(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    std::vector<QStringList> rows;
    // Files are read as CP932 and split on CR LF. SkipEmptyParts drops the empty piece after the
    // final CR LF, so no blank row is returned.
    for (const QString& line : cp932::decode(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        rows.push_back(splitCsvLine(line));
    return rows;
}

// The item of `column` in the row whose first item is `key`.
QString item(const std::vector<QStringList>& rows, const QString& key, const QString& column) {
    // Column positions come from the first row, the header. With no rows, or a header without that
    // column, c is -1 and the loop cannot return a value.
    const qsizetype c = rows.empty() ? -1 : rows.front().indexOf(column);
    for (const auto& r : rows)
        if (c >= 0 && r.value(0) == key)
            return r.value(c);
    // Returned for a missing file, column or key, so a failed comparison shows this text instead
    // of an empty string.
    return QStringLiteral("<none>");
}

TEST_F(BatchBooks, TotalsWritesTheThreeWorkTablesWithAllTheirColumns) {
    ASSERT_EQ(import(kGoodJournal).rc, kExitOk);
    // Adds 7,000 yen on 51070 against 10540, dated the last day of the year, with FlgU set to 1,
    // the flag the options below filter on.
    ASSERT_EQ(
        import(
            {"10003,1,\"2017/03/31\",\"51070\",\"10540\",\"\",\"\",7000,7000,\"減価償却\",\"\",0,0,1,1,0,0"})
            .rc,
        kExitOk);
    const QString out = folders.path(QStringLiteral("out"));
    struct Case {
        QStringList options;
        const char* cash;        // 残高合計 of 現金 10100
        const char* expenses;    // 借方 of 経常費用計 59900
        const char* accumulated; // 残高合計 of 10540, a debit-nature account credited only
    };
    // Expenses of 327,000 are salaries 300,000 plus unit 1's 20,000 of the rent plus 7,000. With
    // --adjusting 1 the 7,000 line drops out, giving 320,000 and leaving 10540 at 0. With
    // --adjusting 2 only that line counts, giving 7,000. From 2016-04-26 the salaries of 04-25
    // drop out, giving 20,000 + 7,000 = 27,000. The cash balance is 210,000 in every case.
    const Case cases[] = {
        // 500,000 opening − 270,000 salaries − 20,000 (unit 1's half of the common rent).
        {{}, "210000", "327000", "-7000"},
        {{"--adjusting", "1"}, "210000", "320000", "0"},
        {{"--adjusting", "2"}, "210000", "7000", "-7000"},
        {{"--from", "2016-04-26"}, "210000", "27000", "-7000"},
    };
    for (const Case& c : cases) {
        QStringList args = {"totals",     "--data", "2016",       "--unit", "1", "--from",
                            "2016-04-01", "--to",   "2017-03-31", "--out",  out};
        // Options come in pairs. A flag already in args, such as --from, has its value replaced,
        // and any other flag is appended with its value.
        for (int i = 0; i + 1 < c.options.size(); i += 2) {
            const qsizetype at = args.indexOf(c.options[i]);
            if (at >= 0)
                args[at + 1] = c.options[i + 1];
            else
                args << c.options[i] << c.options[i + 1];
        }
        // Common lines are apportioned by the allocation percentages: 50 % to unit 1.
        books().run(
            QStringLiteral("UPDATE \"kamoku\" SET \"A00\"=100,\"A01\"=50,\"A02\"=50 WHERE \"code\"='52130'"));
        BatchRun run = runVerb(appDir, args);
        ASSERT_EQ(run.rc, kExitOk) << run.err.toStdString();
        // Each case reads kamoku.csv again from the same out folder, which the run just wrote.
        const auto kamoku = readCsv(out + QStringLiteral("/kamoku.csv"));
        SCOPED_TRACE(c.options.join(' ').toStdString());
        EXPECT_EQ(item(kamoku, "10100", "残高合計"), QString::fromUtf8(c.cash));
        EXPECT_EQ(item(kamoku, "59900", "借方"), QString::fromUtf8(c.expenses));
        EXPECT_EQ(item(kamoku, "10540", "残高合計"), QString::fromUtf8(c.accumulated));
    }

    // Every column of each work table, in table order.
    Session s;
    openBatchSession(s, appDir, QStringLiteral("2016"), QDate(2016, 5, 1));
    // Each file's header must equal the work table's column names in table order. Its data rows,
    // one fewer than the rows read, must equal the table's row count after the last totals run.
    for (const QString& table : totalsTables()) {
        const auto rows = readCsv(out + '/' + table + QStringLiteral(".csv"));
        ASSERT_FALSE(rows.empty()) << table.toStdString();
        QStringList names;
        for (const auto& col : s.www.columns(table))
            names << col.name;
        EXPECT_EQ(rows.front(), names) << table.toStdString();
        EXPECT_EQ(static_cast<int>(rows.size()) - 1, s.www.rowCount(table)) << table.toStdString();
    }
    // The funds figure comes from kamoku2.csv: cash 210,000 plus the 100,000 debited to 10120 by
    // voucher 10001, less the 30,000 withheld on 20120, gives 280,000.
    const auto funds = readCsv(out + QStringLiteral("/kamoku2.csv"));
    // 現金 210,000 + 普通預金 100,000 − 預り金 30,000.
    EXPECT_EQ(item(funds, "13500", "残高合計"), QStringLiteral("280000"));
}

TEST_F(BatchBooks, TotalsStopsOnAnInvalidSubAccountAndWritesNothing) {
    // A sub-account outside 921..925 registered on the endowment deposit (FlgG 11), and a
    // line on it written past the import's checks.
    books().insertRow(QStringLiteral("hojokamoku"), {{QStringLiteral("kamoku_CD"), QStringLiteral("10350")},
                                                     {QStringLiteral("hojo_CD"), QStringLiteral("001")},
                                                     {QStringLiteral("補助科目名"), QStringLiteral("誤り")}});
    // These rows go straight into the tables, so the journal holds a line the import would not
    // accept.
    books().insertRow(QStringLiteral("Mhojokamoku"), {{QStringLiteral("B_ID"), 1},
                                                      {QStringLiteral("kamoku_CD"), QStringLiteral("10350")},
                                                      {QStringLiteral("hojo_CD"), QStringLiteral("001")}});
    // Voucher 10007 carries sub-account 001 on 10350, the line the totals run must stop on.
    books().insertRow(QStringLiteral("denpyou1"), {{QStringLiteral("SNo"), 10007},
                                                   {QStringLiteral("Sub_No"), 1},
                                                   {QStringLiteral("hizuke"), QDate(2016, 6, 1)},
                                                   {QStringLiteral("Lcode"), QStringLiteral("10350")},
                                                   {QStringLiteral("Rcode"), QStringLiteral("10100")},
                                                   {QStringLiteral("LHcode"), QStringLiteral("001")},
                                                   {QStringLiteral("Lkingaku"), 1000},
                                                   {QStringLiteral("Rkingaku"), 1000},
                                                   {QStringLiteral("FlgT"), 1}});
    // The import refuses such a line before it reaches the journal.
    BatchRun refused =
        import({"10008,1,\"2016/06/02\",\"10350\",\"10100\",\"1\",\"\",5,5,\"\",\"\",0,0,1,0,0,0"});
    EXPECT_EQ(refused.rc, kExitFailed);
    // The same kind of line sent through the import is refused with the range message and never
    // stored.
    EXPECT_TRUE(refused.err.contains(QStringLiteral("【001】は 921～925 の範囲にありません")))
        << refused.err.toStdString();

    const QString out = folders.path(QStringLiteral("out"));
    BatchRun run = runVerb(appDir, {"totals", "--data", "2016", "--unit", "1", "--from", "2016-04-01", "--to",
                                    "2017-03-31", "--out", out});
    EXPECT_EQ(run.rc, kExitFailed);
    // The totals run fails on the line inserted directly. Its message must contain both the
    // engine's invalid-sub-account text and the voucher number 10007.
    EXPECT_TRUE(run.err.contains(engine_text::invalidSubAccount())) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("10007"))) << run.err.toStdString();
    // Nothing is written when the run stops, not even the first of the three files.
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/kamoku.csv")));
}

// --unit 0 builds the total from the units marked in the register and runs its totals: every
// figure is the sum of the units' (the common rent of 40,000 once, 20,000 in each unit).
TEST_F(BatchBooks, TotalsOfUnitZeroAreTheSumOfTheUnitsInTheTotal) {
    ASSERT_EQ(import(kGoodJournal).rc, kExitOk);
    const QStringList columns = {"10100", "52130", "59900", "10990"};
    // Adds up each account's balance over units 1 and 2. The unit 0 total must then equal these
    // sums.
    std::map<QString, long long> units;
    auto totalsOf = [&](const QString& unit) {
        // Each unit writes to its own folder, out1, out2 or out0, so one run's files do not hide
        // another's.
        const QString out = folders.path(QStringLiteral("out") + unit);
        BatchRun run = runVerb(appDir, {"totals", "--data", "2016", "--unit", unit, "--from", "2016-04-01",
                                        "--to", "2017-03-31", "--out", out});
        EXPECT_EQ(run.rc, kExitOk) << run.err.toStdString();
        return readCsv(out + QStringLiteral("/kamoku.csv"));
    };
    for (const char* unit : {"1", "2"}) {
        const auto kamoku = totalsOf(QString::fromLatin1(unit));
        for (const auto& code : columns)
            units[code] += item(kamoku, code, "残高合計").toLongLong();
    }
    const auto total = totalsOf(QStringLiteral("0"));
    for (const auto& code : columns)
        EXPECT_EQ(item(total, code, "残高合計").toLongLong(), units[code]) << code.toStdString();
    // The common 40,000 rent counts once, as 20,000 in unit 1 plus 20,000 in unit 2.
    EXPECT_EQ(item(total, "52130", "残高合計"), QStringLiteral("40000"));
    // Unit 1's cash is 210,000 as in the totals test, so unit 2's balance must be 480,000 for this
    // sum of 690,000.
    EXPECT_EQ(item(total, "10100", "残高合計"), QStringLiteral("690000"));
}

TEST_F(BatchBooks, TotalsRefusesBadOptions) {
    const QString out = folders.path(QStringLiteral("out"));
    const QStringList base = {"totals", "--data", "2016", "--from", "2016-04-01", "--to", "2017-03-31"};
    struct Case {
        QStringList extra;
        int rc;
        const char* text;
    };
    // --adjusting 3 is outside the values 0 to 2 that the other tests use. Units -1 and 20 are
    // outside 0～19 and are usage errors. Unit 7 is in range but not registered, so it is a failed
    // run instead.
    const Case cases[] = {
        {{"--unit", "1"}, kExitUsage, "--out DIR"},
        {{"--out", out}, kExitUsage, "--unit N"},
        {{"--unit", "1", "--out", out, "--adjusting", "3"}, kExitUsage, "--adjusting"},
        {{"--unit", "-1", "--out", out}, kExitUsage, "0～19"},
        {{"--unit", "20", "--out", out}, kExitUsage, "0～19"},
        {{"--unit", "7", "--out", out}, kExitFailed, "会計 7 は登録されていません"},
    };
    for (const Case& c : cases) {
        BatchRun run = runVerb(appDir, base + c.extra);
        EXPECT_EQ(run.rc, c.rc) << c.extra.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.text))) << run.err.toStdString();
    }
    // A period whose from date is after its to date passes the usage checks. The run then fails
    // with the engine's message.
    BatchRun run = runVerb(appDir, {"totals", "--data", "2016", "--unit", "1", "--from", "2016-05-01", "--to",
                                    "2016-04-30", "--out", out});
    EXPECT_EQ(run.rc, kExitFailed);
    EXPECT_TRUE(run.err.contains(engine_text::fromAfterTo())) << run.err.toStdString();
}

// The check pairs of the trial balance, from the work tables after a totals run.
struct CheckPairs {
    // Each pair must be equal after every totals run in the demo test.
    Money debit, credit;            // 借方合計, 貸方合計
    Money netAssetsBs, netAssetsPl; // 正味財産合計 (B/S), (P/L)
    Money fundNet, carriedForward;  // 流動資産－流動負債 (B/S), 次期繰越収支差額 (C/F)
};

Money sum(Database& www, const QString& sql) {
    Statement st = www.prepare(sql);
    // An empty selection or a NULL, such as SUM over no rows, counts as zero instead of failing on
    // a NULL read.
    return st.step() && !st.isNull(0) ? st.money(0) : Money::zero();
}

CheckPairs checkPairs(Database& www) {
    CheckPairs p;
    // Summed once with FlgC 0 for the debit total and once with FlgC 1 for the credit total.
    const QString balanceSheet = QStringLiteral(
        "SELECT SUM(\"残高合計\") FROM \"kamoku\" WHERE \"FlgB\"=1 AND \"FlgA\"=0 AND \"FlgC\"=%1");
    p.debit = sum(www, balanceSheet.arg(0));
    p.credit = sum(www, balanceSheet.arg(1));
    p.netAssetsBs = sum(www, QStringLiteral("SELECT \"残高合計\" FROM \"kamoku\" WHERE \"FlgG\"=140"));
    p.netAssetsPl = sum(www, QStringLiteral("SELECT \"残高合計\" FROM \"kamoku\" WHERE \"FlgG\"=141"));
    const QString funds =
        QStringLiteral("SELECT SUM(\"残高合計\") FROM \"kamoku\" WHERE \"FlgG\"=1 AND \"FlgC\"=%1");
    // The FlgC 0 sum less the FlgC 1 sum, compared with the carried-forward figure from kamoku2.
    p.fundNet = sum(www, funds.arg(0)) - sum(www, funds.arg(1));
    p.carriedForward = sum(www, QStringLiteral("SELECT \"残高合計\" FROM \"kamoku2\" WHERE \"FlgB\"=2 AND "
                                               "\"FlgC\"=0 AND \"code\"='#0020'"));
    return p;
}

class DemoTest : public ::testing::Test {
protected:
    // The demo runs once for the whole suite, dated 11 December 2026. All tests share its folder
    // and its result until TearDownTestSuite deletes them. Each test asserts run->rc first, so a
    // failed demo fails every test and shows its stderr.
    static void SetUpTestSuite() {
        folders = new test::TempFolders;
        appDir = folders->path(QStringLiteral("demo-app/"));
        run = new BatchRun(runVerb(appDir, {"demo"}, QDate(2026, 12, 11)));
    }
    static void TearDownTestSuite() {
        delete run;
        delete folders;
    }
    static test::TempFolders* folders;
    static QString appDir;
    static BatchRun* run;
};

// Static members of the fixture, set in SetUpTestSuite and freed in TearDownTestSuite.
test::TempFolders* DemoTest::folders = nullptr;
QString DemoTest::appDir;
BatchRun* DemoTest::run = nullptr;

TEST_F(DemoTest, MakesAProgramFolderOnANewDataFolder) {
    ASSERT_EQ(run->rc, kExitOk) << run->err.toStdString();
    EXPECT_TRUE(run->messages.join(' ').contains(QStringLiteral("デモの法人")))
        << run->messages.join(' ').toStdString();
    EXPECT_TRUE(hasProgramFolder(appDir));
    Database hm;
    hm.open(appDir + QStringLiteral("k9.db"), Database::Kind::Program);
    // The program database points at the data folder demo/.
    EXPECT_EQ(hm.scalar(QStringLiteral("SELECT \"PathName1\" FROM \"HeadM\"")).toString(),
              QStringLiteral("demo/"));
    EXPECT_FALSE(hm.scalar(QStringLiteral("SELECT \"法人名\" FROM \"HeadM\"")).toString().isEmpty());

    Database aaa;
    aaa.open(appDir + QStringLiteral("demo/k9.db"), Database::Kind::Data);
    // 11 December 2026 lies in the fiscal year that opens on 1 April 2026.
    EXPECT_EQ(aaa.scalar(QStringLiteral("SELECT \"会計期首\" FROM \"Head\"")).toDate(), QDate(2026, 4, 1));
    // Three named units among codes 1 to 19.
    EXPECT_EQ(aaa.scalar(QStringLiteral("SELECT COUNT(*) FROM \"BUMON\" WHERE \"code\" BETWEEN 1 AND 19 AND "
                                        "\"Bumonmei\"<>''"))
                  .toInt(),
              3);
    EXPECT_GT(aaa.rowCount(QStringLiteral("kamoku")), 150); // the standard template
    const int vouchers =
        aaa.scalar(QStringLiteral("SELECT COUNT(DISTINCT \"SNo\") FROM \"denpyou1\"")).toInt();
    EXPECT_GE(vouchers, 300);
    EXPECT_LE(vouchers, 1000);
    // Each of these FlgT, FlgU and FlgV values must occur on at least one journal line.
    for (const char* kind :
         {"\"FlgT\"=0", "\"FlgU\"=1", "\"FlgV\"=1", "\"FlgT\"=1", "\"FlgT\"=2", "\"FlgT\"=3"})
        EXPECT_GT(
            aaa.scalar(
                   QStringLiteral("SELECT COUNT(*) FROM \"denpyou1\" WHERE %1").arg(QString::fromUtf8(kind)))
                .toInt(),
            0)
            << kind;
    // Both bounds must hold for the expression to give 1. An empty journal makes MIN and MAX NULL,
    // so the value read is not 1 and the check fails.
    EXPECT_EQ(aaa.scalar(QStringLiteral(
                             "SELECT MIN(\"hizuke\") >= '2026-04-01' AND MAX(\"hizuke\") <= '2027-03-31' "
                             "FROM \"denpyou1\""))
                  .toInt(),
              1);
}

TEST_F(DemoTest, EveryCheckPairOfTheTrialBalanceAgrees) {
    ASSERT_EQ(run->rc, kExitOk) << run->err.toStdString();
    Session session;
    openBatchSession(session, appDir, QString::fromLatin1(kDemoDataPath), QDate(2026, 12, 11));
    Money unitsDebit = Money::zero();
    // Units 1, 2 and 3 run first, so unitsDebit is complete when unit 0 compares its balance-sheet
    // total with it.
    for (int unit : {1, 2, 3, 0}) { // unit 0 last: the total built from the three units
        selectBatchUnit(session, unit);
        if (unit == 0) {
            // The inter-unit transfer of the year is eliminated in the last column.
            EXPECT_EQ(session.totalColumnCount, 4);
            // The count is taken in the work database after selecting unit 0. It finds the two
            // lines carrying FlgT 4.
            EXPECT_EQ(session.www.scalar(QStringLiteral("SELECT COUNT(*) FROM \"denpyou1\" WHERE \"FlgT\"=4"))
                          .toInt(),
                      2);
        }
        // Three adjusting values times two unsettled values give 6 totals runs per unit, and 24 in
        // all.
        for (int adjusting = 0; adjusting <= 2; ++adjusting)
            for (int unsettled = 0; unsettled <= 1; ++unsettled) {
                SCOPED_TRACE(testing::Message()
                             << "unit " << unit << " adjusting " << adjusting << " unsettled " << unsettled);
                runTotals(session, {QDate(2026, 4, 1), QDate(2027, 3, 31), adjusting, unsettled});
                const CheckPairs p = checkPairs(session.www);
                EXPECT_GT(p.debit.yen(), 0);
                // raw() compares exact stored values instead of whole yen.
                EXPECT_EQ(p.debit.raw(), p.credit.raw()) << p.debit.yen() << " / " << p.credit.yen();
                // Only the run with adjusting 0 and unsettled 0 adds to unitsDebit and is compared
                // for unit 0, so the sum mixes no filtered runs.
                if (adjusting == 0 && unsettled == 0) {
                    if (unit != 0)
                        unitsDebit += p.debit;
                    else
                        EXPECT_EQ(p.debit.raw(), unitsDebit.raw()); // the balance sheet adds up
                }
                EXPECT_GT(p.netAssetsBs.yen(), 0);
                EXPECT_EQ(p.netAssetsBs.raw(), p.netAssetsPl.raw())
                    << p.netAssetsBs.yen() << " / " << p.netAssetsPl.yen();
                EXPECT_NE(p.fundNet.raw(), 0);
                EXPECT_EQ(p.fundNet.raw(), p.carriedForward.raw())
                    << p.fundNet.yen() << " / " << p.carriedForward.yen();
            }
    }
}

// Every side of the demo's vouchers carries a class of today's rules where its account has a
// default class, and none on an account outside consumption tax, in both years: the default
// classes are today's codes, the vouchers use the 10 % and reduced 8 % classes, purchases
// without a qualified invoice, purchases for taxable sales, a designated subsidy, membership
// fees, donations and interest, and the journal check finds no tax class to clear or to mend.
TEST_F(DemoTest, VouchersCarryTaxClassesOfTodaysRules) {
    ASSERT_EQ(run->rc, kExitOk) << run->err.toStdString();
    // The demo makes two data folders, and both must meet every rule.
    for (const char* folder : {"demo/", "demo2025/"}) {
        SCOPED_TRACE(folder);
        Database aaa;
        aaa.open(appDir + QString::fromLatin1(folder) + QStringLiteral("k9.db"), Database::Kind::Data);
        struct Case {
            const char* what;
            const char* condition; // the lines of a side that break the rule
        };
        // Each condition selects the lines that break one rule. A count of 0 means no line of
        // either folder breaks it.
        const Case cases[] = {
            {"debit class without FlgF",
             "\"Lcode\"=k.\"code\" AND k.\"FlgF\" IS NULL AND d.\"LflgS\" IS NOT NULL"},
            {"credit class without FlgF",
             "\"Rcode\"=k.\"code\" AND k.\"FlgF\" IS NULL AND d.\"RflgS\" IS NOT NULL"},
            {"debit without a class",
             "\"Lcode\"=k.\"code\" AND k.\"FlgF\" IS NOT NULL AND d.\"LflgS\" IS NULL"},
            {"credit without a class",
             "\"Rcode\"=k.\"code\" AND k.\"FlgF\" IS NOT NULL AND d.\"RflgS\" IS NULL"},
            {"a code entry no longer uses",
             "(\"Lcode\"=k.\"code\" OR \"Rcode\"=k.\"code\") AND (d.\"LflgS\" BETWEEN 1 AND 13 OR "
             "d.\"RflgS\" BETWEEN 1 AND 13)"},
            {"a default class entry no longer uses", "\"Lcode\"=k.\"code\" AND k.\"FlgF\" BETWEEN 1 AND 13"},
        };
        for (const Case& c : cases)
            EXPECT_EQ(aaa.scalar(QStringLiteral("SELECT COUNT(*) FROM \"denpyou1\" d JOIN \"kamoku\" k ON %1")
                                     .arg(QString::fromLatin1(c.condition)))
                          .toInt(),
                      0)
                << c.what;
        // Each of these classes must appear on at least one side of some line.
        for (int taxClass : {20, 21, 22, 23, 24, 31, 41})
            EXPECT_GT(aaa.scalar(QStringLiteral("SELECT COUNT(*) FROM \"denpyou1\" WHERE \"LflgS\"=?1 OR "
                                                "\"RflgS\"=?1"),
                                 {taxClass})
                          .toInt(),
                      0)
                << "class " << taxClass;
        // Both kinds of side occur, so the cases above test something.
        EXPECT_GT(
            aaa.scalar(QStringLiteral("SELECT COUNT(*) FROM \"denpyou1\" WHERE \"LflgS\" IS NOT NULL OR "
                                      "\"RflgS\" IS NOT NULL"))
                .toInt(),
            0);
        // At least one debit side with an account has no class. Without it, the cases above that
        // count lines with or without a class would test nothing.
        EXPECT_GT(aaa.scalar(QStringLiteral("SELECT COUNT(*) FROM \"denpyou1\" WHERE \"LflgS\" IS NULL AND "
                                            "\"Lcode\"<>''"))
                      .toInt(),
                  0);
    }
    const QString out = folders->path(QStringLiteral("demo-check.csv"));
    // check-journal writes its findings to a file. If no file appears, the assert shows the verb's
    // stderr.
    const BatchRun check =
        runVerb(appDir, {"check-journal", "--data", "demo/", "--out", out}, QDate(2026, 12, 11));
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << check.err.toStdString();
    const QString findings = cp932::decode(file.readAll());
    // Neither finding text may appear anywhere in the findings.
    EXPECT_FALSE(findings.contains(QStringLiteral("消費税区分が不要です")))
        << findings.left(400).toStdString();
    EXPECT_FALSE(findings.contains(QStringLiteral("消費税区分が不正です")))
        << findings.left(400).toStdString();
}

TEST_F(DemoTest, RefusesToOverwriteAnExistingDemo) {
    ASSERT_EQ(run->rc, kExitOk) << run->err.toStdString();
    // Runs again on the suite's folder. The failed run leaves the first demo in place for the
    // other tests.
    BatchRun again = runVerb(appDir, {"demo"}, QDate(2026, 12, 11));
    EXPECT_EQ(again.rc, kExitFailed);
    EXPECT_TRUE(again.err.contains(QStringLiteral("既にあります"))) << again.err.toStdString();
}

// The fault: 1,000 vouchers of 999,999,999,999 yen on the same accounts were imported with
// exit 0, and then every report stopped on the overflow of the sums. The import now refuses
// the voucher that takes an account past its year limit, names its line and the account, and
// stores nothing; the reports run on the books as they were.
TEST_F(BatchBooks, ImportPastAnAccountsYearLimitIsRefusedAndTheReportsStillRun) {
    ASSERT_EQ(import(kGoodJournal).rc, kExitOk);
    // Taken after kGoodJournal, so the refused file must leave the count exactly here.
    const int before = journalLines();
    QStringList lines;
    // Each amount has 12 digits and passes the per-line limit that refuses 13 digits. Only the sum
    // on 52130 over the 1,000 lines goes past the account's year limit.
    for (int i = 0; i < 1000; ++i)
        lines << QStringLiteral("%1,1,\"2016/05/10\",\"52130\",\"10100\",\"\",\"\",999999999999,999999999999,"
                                "\"\",\"\",0,0,1,0,0,0")
                     .arg(20001 + i);
    const BatchRun refused = import(lines);
    EXPECT_EQ(refused.rc, kExitFailed);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("行目"))) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(QStringLiteral("【52130】"))) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(QStringLiteral("上限"))) << refused.err.toStdString();
    // None of the 1,000 lines were stored, including those before the one refused.
    EXPECT_EQ(journalLines(), before);
    const BatchRun tb =
        runVerb(appDir, {"trial-balance", "--data", "2016", "--unit", "1", "--from", "2016-04-01", "--to",
                         "2017-03-31", "--format", "csv", "--out", folders.path(QStringLiteral("tb.csv"))});
    // The trial balance runs on the books as they were before the refused import.
    EXPECT_EQ(tb.rc, kExitOk) << tb.err.toStdString();
}

// The totals verb's three files are replaced together: when one cannot be written (here a
// folder stands where kamoku2.csv goes) the run fails with a message naming it, and the
// others keep their old content.
TEST_F(BatchBooks, TotalsFilesAreWrittenAllOrNone) {
    ASSERT_EQ(import(kGoodJournal).rc, kExitOk);
    const QString out = folders.path(QStringLiteral("out"));
    // A folder stands at kamoku2.csv's path, so that file cannot be written.
    ASSERT_TRUE(QDir().mkpath(out + QStringLiteral("/kamoku2.csv")));
    {
        QFile old(out + QStringLiteral("/kamoku.csv"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // Old content of 3 bytes. The final check relies on this length to tell a rewritten file
        // from the old one.
        old.write("old");
    }
    const QStringList args = {"totals",     "--data", "2016",       "--unit", "1", "--from",
                              "2016-04-01", "--to",   "2017-03-31", "--out",  out};
    BatchRun run = runVerb(appDir, args);
    EXPECT_EQ(run.rc, kExitFailed);
    EXPECT_TRUE(run.err.contains(QStringLiteral("kamoku2.csv")) &&
                run.err.contains(QStringLiteral("書き込めません")))
        << run.err.toStdString();
    QFile kept(out + QStringLiteral("/kamoku.csv"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The failed run left kamoku.csv as it was, although that file's content was ready before
    // kamoku2.csv failed.
    EXPECT_EQ(kept.readAll(), QByteArray("old"));
    kept.close();
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/hojokamoku.csv")));
    // No temporary files ending in .k9tmp are left behind. Hidden files are included in the
    // search.
    EXPECT_TRUE(QDir(out).entryList({QStringLiteral("*.k9tmp")}, QDir::Files | QDir::Hidden).isEmpty());

    ASSERT_TRUE(QDir(out + QStringLiteral("/kamoku2.csv")).removeRecursively());
    // With the folder gone, the same arguments succeed.
    run = runVerb(appDir, args);
    EXPECT_EQ(run.rc, kExitOk) << run.err.toStdString();
    // More than 3 bytes means each file was written, and kamoku.csv no longer holds "old".
    for (const char* table : {"kamoku", "kamoku2", "hojokamoku"})
        EXPECT_GT(QFileInfo(out + QStringLiteral("/%1.csv").arg(QLatin1String(table))).size(), 3) << table;
}

} // namespace
} // namespace k9
