// SPDX-License-Identifier: GPL-3.0-or-later
// Two processes on one program folder, as two real child processes: two journal imports at
// once never merge their vouchers, and two processes saving vouchers at once get distinct
// numbers. No child fails with a raw SQLite message.
#include "app/batch.h"
#include "app/batchtotals.h"
#include "app/unitregister.h"
#include "chart/chartsync.h"
#include "store/cp932.h"
#include "store/prompter.h"
#include "store/session.h"
#include "support/fixture.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTextStream>
#include <gtest/gtest.h>

namespace k9 {
namespace {

// Each journal file starts with this header line. journalFile writes it first, then the voucher
// lines, with CRLF line ends and CP932 encoding, the same way the single-process import tests
// write their input.
const char* const kHeader =
    "\"SNo\",\"Sub_No\",\"hizuke\",\"Lcode\",\"Rcode\",\"LHcode\",\"RHcode\",\"Lkingaku\",\"Rkingaku\","
    "\"tekiyou1\",\"tekiyou2\",\"LflgS\",\"RflgS\",\"FlgT\",\"FlgU\",\"FlgV\",\"FlgW\"";

// Each test starts from a program folder that has been initialised for data folder 2016, with unit
// 1 named and the template chart synced to the units. The child processes only import into it or
// save into it. The children are owned by the fixture, so every QProcess started by a test lives
// until the fixture is destroyed.
class TwoProcesses : public ::testing::Test {
protected:
    void SetUp() override {
        appDir = folders.path(QStringLiteral("k9/"));
        // The init verb runs in this process through runBatch. The prompter records any messages
        // instead of showing them, and the error stream collects into errText.
        RecordingPrompter prompter;
        QString errText;
        QTextStream err(&errText);
        ASSERT_EQ(runBatch(appDir, {"init", "--data", "2016"}, prompter, err, QDate(2016, 5, 1)), kExitOk);
        Session s;
        openBatchSession(s, appDir, QStringLiteral("2016"), QDate(2016, 5, 1));
        // Unit 1 gets its name and F1 before the chart is copied and synced, so the sync runs with
        // unit 1 already in this state.
        s.aaa.updateRows(QStringLiteral("BUMON"),
                         {{QStringLiteral("Bumonmei"), QStringLiteral("本部")}, {QStringLiteral("F1"), 1}},
                         QStringLiteral("\"code\"=1"));
        copyTemplateChart(s, 0);
        syncChartToUnits(s.aaa, s.www, UnitSubAccountNames::Common);
    }

    // Starts the test tool with the given arguments and returns at once, without waiting. The
    // returned pointer stays valid for the whole test because the fixture's children vector owns
    // the process.
    QProcess* start(const QStringList& args) {
        auto* p = new QProcess;
        p->setProgram(QStringLiteral(K9_TESTTOOL));
        p->setArguments(args);
        p->start();
        children.emplace_back(p);
        return p;
    }
    // The exit code and the standard error text of a finished child. The error text is used as the
    // failure message when a child does not exit cleanly.
    struct Ended {
        int rc;
        QString err;
    };
    // Waits up to 120 s. A timeout is recorded as a non-fatal failure, and the exit code and
    // stderr are still read, so the caller's checks also report.
    Ended finish(QProcess* p) {
        EXPECT_TRUE(p->waitForFinished(120000));
        return {p->exitCode(), QString::fromUtf8(p->readAllStandardError())};
    }

    // Writes the header plus the given lines to a file in the temp folder and returns its path. A
    // failed open is only an EXPECT, so the path is returned either way.
    QString journalFile(const QString& name, const QStringList& lines) {
        const QString file = folders.path(name);
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cp932::encode(QString::fromUtf8(kHeader) + QStringLiteral("\r\n") +
                              lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        return file;
    }

    test::TempFolders folders;
    QString appDir;
    std::vector<std::unique_ptr<QProcess>> children;
};

// Builds one single-line voucher dated 2016/04/05, for 1000 between 10100 and 41410. For example,
// simpleVoucher(20001, "A") starts with "20001,1," and carries "A" as tekiyou1.
QString simpleVoucher(long long sNo, const QString& text) {
    return QStringLiteral(
               "%1,1,\"2016/04/05\",\"10100\",\"41410\",\"\",\"\",1000,1000,\"%2\",\"\",0,0,1,0,0,0")
        .arg(sNo)
        .arg(text);
}

// Voucher 10001 in both files, with three lines in one and two in the other: whichever import
// runs second replaces the whole voucher, so its lines all come from one file.
TEST_F(TwoProcesses, TwoImportsAtOnceNeverMergeAVoucher) {
    // File A's voucher 10001 has three lines: 3000 on the left of the first line against 1000 on
    // the right of each line.
    QStringList a = {
        QStringLiteral(
            "10001,1,\"2016/04/05\",\"10100\",\"41410\",\"\",\"\",3000,1000,\"A\",\"\",0,0,1,0,0,0"),
        QStringLiteral("10001,2,\"2016/04/05\",\"\",\"41410\",\"\",\"\",,1000,\"A\",\"\",0,0,1,0,0,0"),
        QStringLiteral("10001,3,\"2016/04/05\",\"\",\"41410\",\"\",\"\",,1000,\"A\",\"\",0,0,1,0,0,0")};
    // File B's voucher 10001 has two lines, 2000 against 2 × 1000. The different line count shows
    // which file won.
    QStringList b = {
        QStringLiteral(
            "10001,1,\"2016/04/05\",\"10100\",\"41410\",\"\",\"\",2000,1000,\"B\",\"\",0,0,1,0,0,0"),
        QStringLiteral("10001,2,\"2016/04/05\",\"\",\"41410\",\"\",\"\",,1000,\"B\",\"\",0,0,1,0,0,0")};
    // 4000 filler vouchers per file, 20001–24000 in A and 40001–44000 in B, make each import long,
    // so the two children are likely to overlap. Their numbers never collide.
    for (int i = 0; i < 4000; ++i) {
        a << simpleVoucher(20001 + i, QStringLiteral("A"));
        b << simpleVoucher(40001 + i, QStringLiteral("B"));
    }
    const QString fa = journalFile(QStringLiteral("a.csv"), a);
    const QString fb = journalFile(QStringLiteral("b.csv"), b);
    // Every round imports the same two files again over the previous round's data. The counts
    // below must come out the same each time, so a voucher number already present must be
    // replaced, never appended to.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Both children are started before either is waited for, so the two imports run at the
        // same time.
        QProcess* pa = start({"batch", appDir, "import-vouchers", "--data", "2016", "--file", fa});
        QProcess* pb = start({"batch", appDir, "import-vouchers", "--data", "2016", "--file", fb});
        const Ended ea = finish(pa);
        const Ended eb = finish(pb);
        EXPECT_EQ(ea.rc, kExitOk) << ea.err.toStdString();
        EXPECT_EQ(eb.rc, kExitOk) << eb.err.toStdString();

        // The data file is opened only after both children have exited, so it shows their final
        // combined result.
        Database aaa;
        aaa.open(appDir + QStringLiteral("2016/k9.db"), Database::Kind::Data);
        // The distinct tekiyou1 values of voucher 10001, comma-joined. A merged voucher would read
        // "A,B" or "B,A" and fail the check below.
        const QString texts =
            aaa
                .scalar(QStringLiteral(
                    "SELECT GROUP_CONCAT(DISTINCT \"tekiyou1\") FROM \"denpyou1\" WHERE \"SNo\"=10001"))
                .toString();
        const int lines =
            aaa.scalar(QStringLiteral("SELECT COUNT(*) FROM \"denpyou1\" WHERE \"SNo\"=10001")).toInt();
        ASSERT_TRUE(texts == QLatin1String("A") || texts == QLatin1String("B")) << texts.toStdString();
        // The winner's line count: 3 when A's voucher survived, 2 when B's did.
        EXPECT_EQ(lines, texts == QLatin1String("A") ? 3 : 2);
        // 4000 + 4000 fillers plus the winner's lines. For example, 8003 when A won, which also
        // rules out leftover lines of the loser.
        EXPECT_EQ(aaa.scalar(QStringLiteral("SELECT COUNT(*) FROM \"denpyou1\"")).toInt(), 8000 + lines);
    }
}

// Two processes saving new vouchers at the same moment: every voucher gets its own number.
TEST_F(TwoProcesses, SavingVouchersAtOnceGivesDistinctNumbers) {
    const QString data = appDir + QStringLiteral("2016/k9.db");
    // Each child runs the test tool's save-vouchers verb on the data file with 60, and the checks
    // below expect it to print 60 voucher numbers, one per line.
    QProcess* p1 = start({"save-vouchers", data, "60"});
    QProcess* p2 = start({"save-vouchers", data, "60"});
    const Ended e1 = finish(p1);
    const Ended e2 = finish(p2);
    EXPECT_EQ(e1.rc, 0) << e1.err.toStdString();
    EXPECT_EQ(e2.rc, 0) << e2.err.toStdString();
    // Both children's outputs are pooled. Splitting on '\n' leaves an empty piece after the final
    // newline, which is skipped.
    QStringList numbers;
    for (QProcess* p : {p1, p2})
        for (const QByteArray& n : p->readAllStandardOutput().split('\n'))
            if (!n.isEmpty())
                numbers << QString::fromLatin1(n);
    EXPECT_EQ(numbers.size(), 120);
    // 60 + 60 = 120 numbers, and a set of the same size means no number was handed to both
    // processes.
    EXPECT_EQ(QSet<QString>(numbers.begin(), numbers.end()).size(), 120);
    Database aaa;
    aaa.open(data, Database::Kind::Data);
    // The stored table agrees: 120 distinct SNo values.
    EXPECT_EQ(aaa.scalar(QStringLiteral("SELECT COUNT(DISTINCT \"SNo\") FROM \"denpyou1\"")).toInt(), 120);
}

} // namespace
} // namespace k9
