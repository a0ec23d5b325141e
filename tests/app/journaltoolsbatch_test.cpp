// SPDX-License-Identifier: GPL-3.0-or-later
// The journal tools' batch verbs on the demo books: what they change and tell, what they
// refuse, and a run killed (kill -9 of a real child process) at several moments that leaves
// the journal either as it was or as a whole run leaves it.
#include "app/batch.h"
#include "store/database.h"
#include "store/prompter.h"
#include "support/fixture.h"

#include <QFile>
#include <QProcess>
#include <QTextStream>
#include <gtest/gtest.h>

namespace k9 {
namespace {

// Runs a batch verb inside this process with today fixed at 2026-05-01. The error stream is
// flushed into errText before it is read. When messages is given, each prompter text shown during
// the run is appended to it.
int runInProcess(const QString& appDir, const QStringList& args, QString* errText,
                 QStringList* messages = nullptr) {
    RecordingPrompter prompter;
    QTextStream err(errText);
    const int rc = runBatch(appDir, args, prompter, err, QDate(2026, 5, 1));
    err.flush();
    if (messages)
        for (const auto& e : prompter.shown)
            *messages << e.text;
    return rc;
}

// Returns the journal as one text row per line, ordered by SNo and Sub_No. Comparing two results
// therefore compares whole journals.
QStringList journalOf(const QString& file) {
    Database db;
    db.open(file, Database::Kind::Data);
    return test::queryRows(db,
                           "SELECT SNo,Sub_No,hizuke,Lcode,Rcode,LHcode,RHcode,Lkingaku,Rkingaku,tekiyou1,"
                           "LflgS,RflgS,FlgT,FlgU,FlgV FROM denpyou1 ORDER BY SNo,Sub_No");
}

// Builds the demo books once in a temporary program folder and keeps a copy in saved. The members
// are set up in declaration order, and appDir, books and saved all rely on folders being created
// first.
struct DemoBooks {
    test::TempFolders folders;
    QString appDir = folders.path(QStringLiteral("k9/"));
    QString books = appDir + QStringLiteral("demo/k9.db");
    QString saved = folders.path(QStringLiteral("saved.db"));
    DemoBooks() {
        QString err;
        EXPECT_EQ(runInProcess(appDir, {"demo"}, &err), kExitOk) << err.toStdString();
        EXPECT_TRUE(QFile::copy(books, saved));
    }
    // The books as the demo left them.
    void restore() const {
        // Deletes any -journal file left by a killed run first, so SQLite cannot apply that file
        // to the restored copy.
        QFile::remove(books + QStringLiteral("-journal"));
        QFile::remove(books);
        ASSERT_TRUE(QFile::copy(saved, books));
    }
};

TEST(JournalToolsBatch, RefusedOptionsExitWithTwoAndChangeNothing) {
    DemoBooks demo;
    const QStringList before = journalOf(demo.books);
    // Each case is an option set the verbs refuse as a usage error, with exit 2 and a non-empty
    // error text.
    const QList<QStringList> cases = {
        {"delete-vouchers", "--data", "demo", "--from-no", "10001", "--to-no", "10005"},
        {"delete-vouchers", "--data", "demo", "--unit", "1", "--all-units", "--from-no", "1", "--to-no", "5"},
        {"delete-vouchers", "--data", "demo", "--unit", "1", "--from-no", "x", "--to-no", "5"},
        {"move-vouchers", "--data", "demo", "--from-unit", "1", "--to-unit", "2", "--numbers", "10001"},
        {"move-vouchers", "--data", "demo", "--from-unit", "1", "--to-unit", "20", "--numbers", "1-2"},
        {"renumber", "--data", "demo", "--scheme", "2"},
        {"load-period", "--data", "demo", "--source", "demo2025", "--from", "2026-04-01"},
    };
    for (const QStringList& args : cases) {
        QString err;
        EXPECT_EQ(runInProcess(demo.appDir, args, &err), kExitUsage) << args.join(' ').toStdString();
        EXPECT_FALSE(err.isEmpty());
    }
    // Refused by the books: nothing in the range, another year's vouchers.
    const QList<QStringList> refused = {
        {"delete-vouchers", "--data", "demo", "--unit", "3", "--from-no", "10001", "--to-no", "10005"},
        {"move-vouchers", "--data", "demo", "--from-unit", "1", "--to-unit", "1", "--numbers", "10001-10005"},
        {"load-period", "--data", "demo", "--source", "demo2025", "--from", "2025-04-01", "--to",
         "2025-04-30"},
        {"load-period", "--data", "demo", "--source", "demo", "--from", "2026-04-01", "--to", "2026-04-30"},
    };
    // These cases pass the option checks but are refused by the books, so they exit with
    // kExitFailed.
    for (const QStringList& args : refused) {
        QString err;
        EXPECT_EQ(runInProcess(demo.appDir, args, &err), kExitFailed) << args.join(' ').toStdString();
    }
    // After all the refused runs, the journal must match the demo as built.
    EXPECT_EQ(journalOf(demo.books), before);
}

TEST(JournalToolsBatch, DeletesOneUnitsRangeAndTellsTheCountsPerUnit) {
    DemoBooks demo;
    QString err;
    QStringList said;
    ASSERT_EQ(runInProcess(demo.appDir,
                           {"delete-vouchers", "--data", "demo", "--unit", "1", "--from-no", "10001",
                            "--to-no", "10010"},
                           &err, &said),
              kExitOk)
        << err.toStdString();
    // The run shows one message. It gives the 10 deleted vouchers, and for unit 2 it shows its
    // counts unchanged, with 0 lines targeted.
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].startsWith(QStringLiteral("伝票削除の実行：伝票 10 件"))) << said[0].toStdString();
    EXPECT_TRUE(said[0].contains(QStringLiteral("部門 2：102 件 / 102 行 → 102 件 / 102 行（対象 0 行）"))) << said[0].toStdString();
    Database db;
    db.open(demo.books, Database::Kind::Data);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM denpyou1 WHERE SNo BETWEEN 10001 AND 10010").toInt(), 0);
    // The queries filter units by FlgT. Unit 1 keeps 133 distinct vouchers.
    EXPECT_EQ(db.scalar("SELECT COUNT(DISTINCT SNo) FROM denpyou1 WHERE FlgT=1").toInt(), 133);
}

TEST(JournalToolsBatch, MovedVouchersAreRenumberedInTheirNewUnit) {
    DemoBooks demo;
    QString err;
    ASSERT_EQ(runInProcess(demo.appDir,
                           {"move-vouchers", "--data", "demo", "--from-unit", "3", "--to-unit", "2",
                            "--numbers", "30001-30100"},
                           &err),
              kExitOk)
        << err.toStdString();
    Database db;
    db.open(demo.books, Database::Kind::Data);
    // Unit 3 no longer has any lines. Unit 2 ends with 214 lines numbered without a gap from 20001
    // to 20202, so the moved vouchers got numbers after unit 2's own.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM denpyou1 WHERE FlgT=3").toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM denpyou1 WHERE FlgT=2").toInt(), 214);
    EXPECT_EQ(db.scalar("SELECT MIN(SNo) || '-' || MAX(SNo) FROM denpyou1 WHERE FlgT=2").toString(),
              QStringLiteral("20001-20202"));
}

struct KilledTool {
    const char* name;
    QStringList args;
};

void PrintTo(const KilledTool& c, std::ostream* os) {
    *os << c.name;
}

class KilledJournalTool : public ::testing::TestWithParam<KilledTool> {};

// Killed at any moment, the journal is either the one before or the one a whole run leaves.
TEST_P(KilledJournalTool, LeavesTheJournalBeforeOrAfter) {
    DemoBooks demo;
    const QStringList before = journalOf(demo.books);
    QString err;
    // A whole in-process run supplies the after journal. It must differ from before, or the check
    // below could not tell a finished run from an untouched one.
    ASSERT_EQ(runInProcess(demo.appDir, GetParam().args, &err), kExitOk) << err.toStdString();
    const QStringList after = journalOf(demo.books);
    ASSERT_NE(before, after);
    int asBefore = 0;
    // For each delay, the books are restored and the verb is started in a child process of the
    // test tool.
    for (int ms : {1, 20, 60, 150, 350, 800}) {
        SCOPED_TRACE(ms);
        demo.restore();
        QProcess p;
        p.setProgram(QStringLiteral(K9_TESTTOOL));
        p.setArguments(QStringList{"batch", demo.appDir} + GetParam().args);
        p.start();
        ASSERT_TRUE(p.waitForStarted());
        // If the child is still running after ms milliseconds, it is killed, and the test waits
        // for it before reading the books.
        if (!p.waitForFinished(ms)) {
            p.kill();
            p.waitForFinished();
        }
        const QStringList now = journalOf(demo.books);
        EXPECT_TRUE(now == before || now == after);
        asBefore += now == before;
        Database db;
        db.open(demo.books, Database::Kind::Data);
        EXPECT_EQ(db.scalar("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
        // A journal equal to the finished result must not come with a WTBL7 table still in the
        // books.
        EXPECT_FALSE(db.tableExists("WTBL7") && now == after);
    }
    // At least one kill must land before the change is committed, or the atomicity check was never
    // exercised.
    EXPECT_GT(asBefore, 0) << "every run finished before it could be killed";
}

INSTANTIATE_TEST_SUITE_P(Verbs, KilledJournalTool,
                         ::testing::Values(KilledTool{"Renumber",
                                                      {"renumber", "--data", "demo", "--scheme", "0"}},
                                           KilledTool{"Move",
                                                      {"move-vouchers", "--data", "demo", "--from-unit", "1",
                                                       "--to-unit", "3", "--numbers", "10001-10143"}},
                                           KilledTool{"Delete",
                                                      {"delete-vouchers", "--data", "demo", "--all-units",
                                                       "--from-no", "1", "--to-no", "999999"}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace k9
