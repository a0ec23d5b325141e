// SPDX-License-Identifier: GPL-3.0-or-later
// The batch verbs search and check-journal through runBatch: the search conditions as
// options (a description with LIKE characters and quotes stays text), the report as CSV and
// xlsx (the PDF is a golden of its own), refused options; the check's findings as CSV with exit 1, exit 0 on
// a clean journal.
#include "app/batch.h"
#include "app/batchtotals.h"
#include "appfixture.h"
#include "store/cp932.h"
#include "store/prompter.h"
#include "store/session.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

namespace k9 {
namespace {

struct VerbRun {
    int rc = 0;
    QString err;
    QStringList messages;
};

VerbRun verb(const QString& appDir, const QStringList& args) {
    RecordingPrompter prompter;
    QString err;
    QTextStream stream(&err);
    VerbRun r;
    r.rc = runBatch(appDir, args, prompter, stream, QDate(2016, 5, 1));
    stream.flush();
    r.err = err;
    r.messages = prompter.texts();
    return r;
}

class JournalBatch : public ::testing::Test {
protected:
    void SetUp() override {
        appDir = folders.path(QStringLiteral("k9/"));
        ASSERT_EQ(verb(appDir, {"init", "--data", "2016"}).rc, kExitOk);
        Session s;
        openBatchSession(s, appDir, QStringLiteral("2016"), QDate(2016, 5, 1));
        s.aaa.run("UPDATE BUMON SET Bumonmei = '本部', F1 = 1 WHERE code = 1");
        s.aaa.insertRow(
            "kamoku",
            {{"code", "11100"}, {"科目名", "現金"}, {"FlgA", 0}, {"FlgB", 1}, {"FlgC", 0}, {"FlgG", 1}});
        s.aaa.insertRow("kamoku",
                        {{"code", "71100"}, {"科目名", "会費収入"}, {"FlgA", 0}, {"FlgB", 2}, {"FlgC", 1}});
        s.aaa.insertRow("kamoku", {{"code", "10000"}, {"科目名", "資産の部"}, {"FlgA", 9}, {"FlgB", 1}});
        line(1, "11100", "71100", 5000, "会費 100%_入金");
        line(2, "11100", "71100", 700, "水道\"代\"");
    }
    void line(int sNo, const char* l, const char* r, int yen, const char* text) {
        Session s;
        openBatchSession(s, appDir, QStringLiteral("2016"), QDate(2016, 5, 1));
        s.aaa.insertRow("denpyou1", {{"SNo", sNo},
                                     {"Sub_No", 1},
                                     {"hizuke", QDate(2016, 4, 10)},
                                     {"Lcode", l},
                                     {"Rcode", r},
                                     {"Lkingaku", yen},
                                     {"Rkingaku", yen},
                                     {"tekiyou1", QString::fromUtf8(text)},
                                     {"FlgT", 1}});
    }
    QString read(const QString& file) {
        QFile f(folders.path(file));
        return f.open(QIODevice::ReadOnly) ? cp932::decode(f.readAll()) : QString();
    }
    test::TempFolders folders;
    QString appDir;
};

TEST_F(JournalBatch, SearchWritesTheFoundLinesAndKeepsTypedTextAsText) {
    const struct {
        const char* text;
        int lines; // data lines found
    } cases[] = {{"%_", 1}, {"\"", 1}, {"') or (1=1", 0}, {"", 2}};
    for (const auto& tc : cases) {
        const QString out = folders.path("found.csv");
        QFile::remove(out);
        const VerbRun r = verb(appDir, {"search", "--data", "2016", "--text", QString::fromUtf8(tc.text),
                                        "--format", "csv", "--out", out});
        ASSERT_EQ(r.rc, kExitOk) << r.err.toStdString();
        const QStringList lines = read("found.csv").split("\r\n", Qt::SkipEmptyParts);
        // The header, the lines, the totals line.
        EXPECT_EQ(lines.size(), tc.lines + 2) << tc.text << " " << lines.join('|').toStdString();
    }
    const VerbRun pdf = verb(appDir, {"search", "--data", "2016", "--unit", "1", "--debit", "11100", "--min",
                                      "1000", "--format", "xlsx", "--out", folders.path("found.xlsx")});
    ASSERT_EQ(pdf.rc, kExitOk) << pdf.err.toStdString();
    EXPECT_TRUE(QFile::exists(folders.path("found.xlsx")));
    for (const QStringList& bad : {QStringList{"--min", "1 or 1=1"}, QStringList{"--debit", "1\" OR \"1"},
                                   QStringList{"--from", "2016-13-01"}, QStringList{"--kind", "odd"}}) {
        const VerbRun r = verb(appDir, QStringList{"search", "--data", "2016", "--format", "csv", "--out",
                                                   folders.path("bad.csv")} +
                                           bad);
        // A value the search cannot take is a usage error, refused in Japanese.
        EXPECT_EQ(r.rc, kExitUsage) << bad.join(' ').toStdString() << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("usage: k9"))) << r.err.toStdString();
    }
}

TEST_F(JournalBatch, CheckJournalListsFindingsAndFailsOnlyWithThem) {
    VerbRun r = verb(appDir, {"check-journal", "--data", "2016", "--out", folders.path("check.csv")});
    ASSERT_EQ(r.rc, kExitOk) << r.err.toStdString();
    EXPECT_EQ(read("check.csv").split("\r\n", Qt::SkipEmptyParts).size(), 1); // the header
    line(3, "10000", "71100", 10, "");
    r = verb(appDir, {"check-journal", "--data", "2016", "--out", folders.path("check.csv")});
    EXPECT_EQ(r.rc, kExitFailed);
    const QString csv = read("check.csv");
    EXPECT_TRUE(csv.contains(QStringLiteral("不正な科目コード2"))) << csv.toStdString();
    EXPECT_TRUE(csv.contains(QStringLiteral("10000(\?\?)")));
}

// A journal written past the rules (two lines of 100 trillion yen on 現金 and 会費収入, above
// the limit of one account of this two-account chart): the check lists the line to correct on
// both accounts and fails; before, it found nothing while every report stopped on the sums.
TEST_F(JournalBatch, CheckJournalListsAnAccountPastItsYearLimit) {
    {
        Session s;
        openBatchSession(s, appDir, QStringLiteral("2016"), QDate(2016, 5, 1));
        for (int sNo : {3, 4})
            s.aaa.insertRow("denpyou1", {{"SNo", sNo},
                                         {"Sub_No", 1},
                                         {"hizuke", QDate(2016, 4, 10)},
                                         {"Lcode", "11100"},
                                         {"Rcode", "71100"},
                                         {"Lkingaku", 100'000'000'000'000LL},
                                         {"Rkingaku", 100'000'000'000'000LL},
                                         {"FlgT", 1}});
    }
    const VerbRun r = verb(appDir, {"check-journal", "--data", "2016", "--out", folders.path("check.csv")});
    EXPECT_EQ(r.rc, kExitFailed) << r.err.toStdString();
    const QStringList lines = read("check.csv").split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << read("check.csv").toStdString(); // the header, both sides of voucher 3
    for (int i : {1, 2}) {
        EXPECT_TRUE(lines[i].startsWith(QStringLiteral("1,3,1,"))) << lines[i].toStdString();
        EXPECT_TRUE(lines[i].contains(QStringLiteral("年間合計の上限超過"))) << lines[i].toStdString();
    }
    // The limit of this chart's two input accounts, named in the message after the check.
    EXPECT_TRUE(r.messages.join(u'\n').contains(QStringLiteral("115,292,150,460,684 円")))
        << r.messages.join(u'\n').toStdString();
}

} // namespace
} // namespace k9

namespace k9 {
namespace {

int journalLines(const QString& appDir, const QString& data) {
    Session s;
    openBatchSession(s, appDir, data, QDate(2016, 5, 1));
    return s.aaa.rowCount("denpyou1");
}

// export-vouchers writes a file import-vouchers reads back: appended under new numbers, or
// replacing the same vouchers; an unknown mode is a usage error.
TEST_F(JournalBatch, VoucherFilesGoOutAndComeBackInBothModes) {
    const QString file = folders.path("vouchers.csv");
    VerbRun r =
        verb(appDir, {"export-vouchers", "--data", "2016", "--from-no", "1", "--to-no", "2", "--file", file});
    ASSERT_EQ(r.rc, kExitOk) << r.err.toStdString();
    EXPECT_TRUE(read("vouchers.csv").contains(QStringLiteral("\"水道\"\"代\"\"\"")));
    r = verb(appDir, {"import-vouchers", "--data", "2016", "--file", file, "--mode", "append"});
    ASSERT_EQ(r.rc, kExitOk) << r.err.toStdString() << r.messages.join('\n').toStdString();
    EXPECT_EQ(journalLines(appDir, "2016"), 4);
    // The books number per unit: the two vouchers of unit 1 take the unit's next numbers.
    EXPECT_TRUE(r.messages.join('\n').contains(QStringLiteral("10001～10002")))
        << r.messages.join('\n').toStdString();
    r = verb(appDir, {"import-vouchers", "--data", "2016", "--file", file});
    ASSERT_EQ(r.rc, kExitOk) << r.err.toStdString();
    EXPECT_EQ(journalLines(appDir, "2016"), 4);
    r = verb(appDir, {"import-vouchers", "--data", "2016", "--file", file, "--mode", "merge"});
    EXPECT_EQ(r.rc, kExitUsage);
}

// import-office appends the office's vouchers of the unit; export-unit and import-unit move a
// unit between two data folders of the corporation and refuse the folder itself.
TEST_F(JournalBatch, OfficeFileAndUnitExchange) {
    QFile office(folders.path("office.csv"));
    ASSERT_TRUE(office.open(QIODevice::WriteOnly));
    office.write(
        cp932::encode(QStringLiteral("部門コード,部門名,年月日,借方コード,借方科目,借方金額,貸方コード,"
                                     "貸方科目,貸方金額,摘要名１,読込列,伝票番号,枝番\r\n"
                                     "1,,2016/04/20,11100,,90,71100,,90,会費,,A1,1\r\n")));
    office.close();
    VerbRun r = verb(appDir, {"import-office", "--data", "2016", "--unit", "1", "--file", office.fileName()});
    ASSERT_EQ(r.rc, kExitOk) << r.err.toStdString() << r.messages.join('\n').toStdString();
    EXPECT_EQ(journalLines(appDir, "2016"), 3);

    ASSERT_EQ(verb(appDir, {"init", "--data", "2016b"}).rc, kExitOk);
    r = verb(appDir, {"export-unit", "--data", "2016", "--target", "2016b", "--unit", "1"});
    ASSERT_EQ(r.rc, kExitOk) << r.err.toStdString() << r.messages.join('\n').toStdString();
    EXPECT_EQ(journalLines(appDir, "2016b"), 3);
    r = verb(appDir, {"import-unit", "--data", "2016", "--source", "2016b", "--unit", "1"});
    ASSERT_EQ(r.rc, kExitOk) << r.err.toStdString() << r.messages.join('\n').toStdString();
    EXPECT_EQ(journalLines(appDir, "2016"), 3);
    r = verb(appDir, {"import-unit", "--data", "2016", "--source", "2016", "--unit", "1"});
    EXPECT_EQ(r.rc, kExitFailed);
    EXPECT_EQ(journalLines(appDir, "2016"), 3);
    r = verb(appDir, {"export-unit", "--data", "2016", "--target", "2016b", "--unit", "1,25"});
    EXPECT_EQ(r.rc, kExitUsage);
}

} // namespace
} // namespace k9
