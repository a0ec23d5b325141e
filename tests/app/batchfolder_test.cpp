// SPDX-License-Identifier: GPL-3.0-or-later
// One batch run at a time on a program folder, with real child processes: a second run
// waits while another holds the folder, is refused with a message when the wait runs out,
// and takes over at once the lock of a run that was killed. A damaged work database is
// rebuilt at the start of a run, which says so on stderr and succeeds.
#include "app/batch.h"
#include "app/batchlock.h"
#include "app/startup.h"
#include "store/database.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "support/fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>
#include <gtest/gtest.h>

namespace k9 {
namespace {

int runInProcess(const QString& appDir, const QStringList& args, QString* errText) {
    RecordingPrompter prompter;
    QTextStream err(errText);
    const int rc = runBatch(appDir, args, prompter, err, QDate(2016, 5, 1));
    err.flush();
    return rc;
}

class BatchFolder : public ::testing::Test {
protected:
    void SetUp() override { appDir = folders.path(QStringLiteral("k9/")); }

    QProcess* start(const QStringList& args) {
        auto* p = new QProcess;
        p->setProgram(QStringLiteral(K9_TESTTOOL));
        p->setArguments(args);
        p->start();
        children.emplace_back(p);
        EXPECT_TRUE(p->waitForStarted());
        return p;
    }
    // A child holding the folder's batch lock for `ms` milliseconds, once it has taken it.
    QProcess* holdLock(int ms) {
        QProcess* p = start({"hold-lock", appDir, QString::number(ms)});
        EXPECT_TRUE(p->waitForReadyRead(30000));
        EXPECT_EQ(p->readLine().trimmed(), QByteArray("locked"));
        return p;
    }
    QStringList trialBalance() const {
        return {"trial-balance",
                "--data",
                "demo",
                "--unit",
                "1",
                "--from",
                "2016-04-01",
                "--to",
                "2017-03-31",
                "--format",
                "csv",
                "--out",
                folders.path(QStringLiteral("tb.csv"))};
    }

    test::TempFolders folders;
    QString appDir;
    std::vector<std::unique_ptr<QProcess>> children;
};

// A second run started while another holds the folder waits, and runs once it is free.
TEST_F(BatchFolder, ASecondRunWaitsForTheFirst) {
    QString err;
    ASSERT_EQ(runInProcess(appDir, {"demo"}, &err), kExitOk) << err.toStdString();
    QProcess* first = holdLock(2500);
    QStringList args = QStringList{"batch", appDir} + trialBalance();
    QProcess* second = start(args);
    EXPECT_FALSE(second->waitForFinished(1200)) << "the second run did not wait";
    EXPECT_FALSE(QFileInfo::exists(folders.path(QStringLiteral("tb.csv"))));
    ASSERT_TRUE(first->waitForFinished(30000));
    ASSERT_TRUE(second->waitForFinished(120000));
    EXPECT_EQ(second->exitCode(), kExitOk) << second->readAllStandardError().toStdString();
    EXPECT_TRUE(QFileInfo::exists(folders.path(QStringLiteral("tb.csv"))));
}

// A run that finds the folder held says once on stderr that it waits, naming the folder, and
// goes on when the other run lets go; a run that finds it free says nothing of waiting.
TEST_F(BatchFolder, AWaitingRunSaysOnceThatItWaits) {
    ASSERT_TRUE(QDir().mkpath(appDir));
    const QByteArray notice = BatchFolderLock::waitingMessage(appDir).toUtf8();
    ASSERT_TRUE(notice.contains(QDir::toNativeSeparators(appDir).toUtf8()));
    QProcess* holder = start({"hold-lock", appDir, "stdin"});
    ASSERT_TRUE(holder->waitForReadyRead(30000));
    ASSERT_EQ(holder->readLine().trimmed(), QByteArray("locked"));
    QProcess* waiting = start({"batch", appDir, "prepare"});
    waiting->setReadChannel(QProcess::StandardError);
    QByteArray said;
    while (!said.contains(notice) && waiting->waitForReadyRead(30000))
        said += waiting->readAllStandardError();
    ASSERT_TRUE(said.contains(notice)) << said.toStdString();
    EXPECT_EQ(waiting->state(), QProcess::Running) << "the run did not wait for the lock";
    holder->write("go\n");
    holder->closeWriteChannel();
    ASSERT_TRUE(holder->waitForFinished(30000));
    ASSERT_TRUE(waiting->waitForFinished(120000));
    said += waiting->readAllStandardError();
    EXPECT_EQ(waiting->exitCode(), kExitOk) << said.toStdString();
    EXPECT_EQ(said.count(notice), 1) << said.toStdString();
    EXPECT_TRUE(hasProgramFolder(appDir));

    QString err;
    EXPECT_EQ(runInProcess(appDir, {"prepare"}, &err), kExitOk) << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("待っています"))) << err.toStdString();
}

// When the wait runs out the run is refused with a message naming the folder; a run that
// was killed while holding the lock does not block the next one.
TEST_F(BatchFolder, RefusedAfterTheWaitAndFreedByAKilledRun) {
    ASSERT_TRUE(QDir().mkpath(appDir));
    QProcess* holder = holdLock(60000);
    try {
        const BatchFolderLock lock(appDir, std::chrono::milliseconds(300));
        ADD_FAILURE() << "the lock was taken twice";
    } catch (const K9Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("別の k9 batch の実行")))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(appDir))) << e.message().toStdString();
    }
    holder->kill();
    ASSERT_TRUE(holder->waitForFinished(30000));
    QElapsedTimer clock;
    clock.start();
    EXPECT_NO_THROW(BatchFolderLock(appDir, std::chrono::milliseconds(5000)));
    EXPECT_LT(clock.elapsed(), 4000);
    QString err;
    EXPECT_EQ(runInProcess(appDir, {"prepare"}, &err), kExitOk) << err.toStdString();
}

// Overwrites whole pages in the middle of a database file with garbage.
void damageMiddle(const QString& file) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 pages = f.size() / 4096;
    ASSERT_GE(pages, 8);
    ASSERT_TRUE(f.seek(pages / 2 * 4096));
    f.write(QByteArray(3 * 4096, '\xA5'));
}

// A run on a damaged work database rebuilds it, says so on stderr and succeeds; the next
// run finds it whole and says nothing.
TEST_F(BatchFolder, ARunRebuildsADamagedWorkDatabaseAndSaysSo) {
    QString err;
    ASSERT_EQ(runInProcess(appDir, {"demo"}, &err), kExitOk) << err.toStdString();
    const QString work = appDir + QStringLiteral("WKData/k9.db");
    damageMiddle(work);
    QProcess* run = start(QStringList{"batch", appDir} + trialBalance());
    ASSERT_TRUE(run->waitForFinished(120000));
    const QString stderrText = QString::fromUtf8(run->readAllStandardError());
    EXPECT_EQ(run->exitCode(), kExitOk) << stderrText.toStdString();
    EXPECT_TRUE(
        stderrText.contains(QStringLiteral("作業フォルダのデータベースが壊れていたため、作り直しました。")))
        << stderrText.toStdString();
    EXPECT_TRUE(QFileInfo::exists(folders.path(QStringLiteral("tb.csv"))));
    {
        Database www;
        www.open(work, Database::Kind::Other);
        EXPECT_EQ(www.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }
    err.clear();
    EXPECT_EQ(runInProcess(appDir, trialBalance(), &err), kExitOk) << err.toStdString();
    EXPECT_TRUE(err.isEmpty()) << err.toStdString();
}

} // namespace
} // namespace k9
