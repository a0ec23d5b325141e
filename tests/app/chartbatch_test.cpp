// SPDX-License-Identifier: GPL-3.0-or-later
// The verb "recode" on the demo's books: an account code used by a year of vouchers, budgets
// and opening balances moves everywhere; a clash changes nothing; a run killed at any moment
// leaves the books on the old code or on the new one, never between.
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

// Runs the batch in this process with the date fixed at 2026-05-01. When the caller passes no
// prompter, a local one is used so runBatch always gets one. Everything written to the error
// stream ends up in errText.
int runInProcess(const QString& appDir, const QStringList& args, QString* errText,
                 RecordingPrompter* prompter = nullptr) {
    RecordingPrompter own;
    QTextStream err(errText);
    const int rc = runBatch(appDir, args, prompter ? *prompter : own, err, QDate(2026, 5, 1));
    // The stream must be flushed before returning, or errText may lack the last message.
    err.flush();
    return rc;
}

// Rows of the data folder on `code`: the chart, every unit's masters, the journal's two sides.
struct CodeUse {
    int chart = 0;
    int masters = 0;
    int journal = 0;
    bool operator==(const CodeUse&) const = default;
};

// Opens a new Database on each call, so the counts are read from the file as it is now, including
// changes made by a separate child process.
CodeUse uses(const QString& dataFile, const QString& code) {
    Database db;
    db.open(dataFile, Database::Kind::Other);
    CodeUse u;
    u.chart = db.scalar(QStringLiteral("SELECT COUNT(*) FROM kamoku WHERE code=?1"), {code}).toInt();
    u.masters = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Mkamoku WHERE code=?1"), {code}).toInt();
    // A voucher row is counted once even when both its Lcode and Rcode equal the code.
    u.journal =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM denpyou1 WHERE Lcode=?1 OR Rcode=?1"), {code}).toInt();
    return u;
}

// Each test starts from freshly built demo books in temporary folders. The field cash records how
// many rows use code 10100 before any recode.
struct RecodeDemo : ::testing::Test {
    test::TempFolders folders;
    QString appDir = folders.path(QStringLiteral("k9/"));
    QString dataFile = appDir + QStringLiteral("demo/k9.db");
    CodeUse cash;

    void SetUp() override {
        QString err;
        ASSERT_EQ(runInProcess(appDir, {"demo"}, &err), kExitOk) << err.toStdString();
        cash = uses(dataFile, QStringLiteral("10100"));
        // These guards make sure 10100 is widely used, so the later equality checks prove that
        // many rows moved, not just one or none.
        ASSERT_GT(cash.journal, 100);
        ASSERT_GT(cash.masters, 1);
    }
};

TEST_F(RecodeDemo, EveryVoucherAndBalanceMovesToTheNewCode) {
    QString err;
    RecordingPrompter prompter;
    ASSERT_EQ(runInProcess(appDir, {"recode", "--data", "demo", "--from", "10100", "--to", "10105"}, &err,
                           &prompter),
              kExitOk)
        << err.toStdString();
    // Equal counts on the new code and zero on the old code show that every row moved and none was
    // lost or duplicated.
    EXPECT_EQ(uses(dataFile, QStringLiteral("10105")), cash);
    EXPECT_EQ(uses(dataFile, QStringLiteral("10100")), CodeUse{});
    ASSERT_FALSE(prompter.texts().isEmpty());
    EXPECT_TRUE(prompter.texts().last().contains(QStringLiteral("denpyou1.Lcode")));
    // The books still total: the trial balance runs on the new code.
    EXPECT_EQ(runInProcess(appDir,
                           {"trial-balance", "--data", "demo", "--unit", "1", "--from", "2026-04-01", "--to",
                            "2027-03-31", "--format", "csv", "--out", folders.path(QStringLiteral("tb.csv"))},
                           &err),
              kExitOk)
        << err.toStdString();
}

TEST_F(RecodeDemo, ACodeInUseIsRefusedAndNothingChanges) {
    // The counts for 10110 are recorded first, so the refused run can be shown to leave both codes
    // exactly as they were.
    const CodeUse other = uses(dataFile, QStringLiteral("10110"));
    QString err;
    EXPECT_EQ(runInProcess(appDir, {"recode", "--data", "demo", "--from", "10100", "--to", "10110"}, &err),
              kExitFailed);
    EXPECT_TRUE(err.contains(QStringLiteral("kamoku"))) << err.toStdString();
    EXPECT_EQ(uses(dataFile, QStringLiteral("10100")), cash);
    EXPECT_EQ(uses(dataFile, QStringLiteral("10110")), other);
    err.clear();
    // A missing --to is a usage error (kExitUsage), which is distinct from the kExitFailed refusal
    // above.
    EXPECT_EQ(runInProcess(appDir, {"recode", "--data", "demo", "--from", "10100"}, &err), kExitUsage);
}

TEST_F(RecodeDemo, ChartListWritesEachList) {
    for (const char* list : {"kamoku", "kamoku2", "hojo", "check"}) {
        SCOPED_TRACE(list);
        const QString file = folders.path(QStringLiteral("%1.csv").arg(QString::fromUtf8(list)));
        QString err;
        ASSERT_EQ(
            runInProcess(appDir,
                         {"chart-list", "--data", "demo", "--list", list, "--format", "csv", "--out", file},
                         &err),
            kExitOk)
            << err.toStdString();
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // A file with more than 10 lines shows the list has real rows, not just a header.
        EXPECT_GT(f.readAll().count('\n'), 10);
    }
    QString err;
    // A list name outside the four known names is refused as a usage error.
    EXPECT_EQ(runInProcess(appDir,
                           {"chart-list", "--data", "demo", "--list", "other", "--format", "csv", "--out",
                            folders.path(QStringLiteral("x.csv"))},
                           &err),
              kExitUsage);
}

// kill -9 of a real child at several moments: the books are wholly on one code.
TEST_F(RecodeDemo, AKilledRunLeavesTheBooksOnOneCode) {
    QString from = QStringLiteral("10100"), to = QStringLiteral("10105");
    for (int ms : {5, 20, 40, 70, 100, 150, 300}) {
        SCOPED_TRACE(ms);
        QProcess p;
        p.setProgram(QStringLiteral(K9_TESTTOOL));
        p.setArguments({"batch", appDir, "recode", "--data", "demo", "--from", from, "--to", to});
        p.start();
        ASSERT_TRUE(p.waitForStarted());
        // If the child is still running after ms milliseconds, it is killed and then waited for.
        // If it finished earlier, the run simply completed.
        if (!p.waitForFinished(ms)) {
            p.kill();
            p.waitForFinished();
        }
        const CodeUse onOld = uses(dataFile, from);
        const CodeUse onNew = uses(dataFile, to);
        // If the new code has no rows, the books must be wholly on the old code; for example, a
        // kill at 5 ms leaves onOld equal to cash. Otherwise the books must be wholly on the new
        // code.
        if (onNew == CodeUse{}) {
            EXPECT_EQ(onOld, cash);
        } else {
            EXPECT_EQ(onNew, cash);
            EXPECT_EQ(onOld, CodeUse{});
            // Swapping makes the next delay recode from 10105 back to 10100, so every iteration
            // exercises a real move.
            std::swap(from, to); // the next run moves them back
        }
        Database db;
        db.open(dataFile, Database::Kind::Other);
        EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }
}

} // namespace
} // namespace k9
