// SPDX-License-Identifier: GPL-3.0-or-later
// Batch verbs killed half-way (kill -9 of a real child process at several moments): the
// next run of the verb succeeds, and the work database is whole. A demo killed half-way is
// no demo: the verbs refuse its folder with a message until the next "batch demo" builds
// it whole.
#include "app/batch.h"
#include "store/database.h"
#include "store/prompter.h"
#include "support/fixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>
#include <QThread>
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

// Starts the verb in a child and kills it after `ms` milliseconds (or lets it end first).
void killAfter(const QString& appDir, const QStringList& args, int ms) {
    QProcess p;
    p.setProgram(QStringLiteral(K9_TESTTOOL));
    p.setArguments(QStringList{"batch", appDir} + args);
    p.start();
    ASSERT_TRUE(p.waitForStarted());
    if (!p.waitForFinished(ms)) {
        p.kill();
        p.waitForFinished();
    }
}

QString integrity(const QString& file) {
    if (!QFileInfo::exists(file))
        return QStringLiteral("ok");
    Database db;
    db.open(file, Database::Kind::Other);
    return db.scalar(QStringLiteral("PRAGMA integrity_check")).toString();
}

struct KilledCase {
    const char* name;
    QStringList args;
    bool needsBooks; // a program folder with a data folder and a journal first
    std::vector<int> delaysMs;
};

void PrintTo(const KilledCase& c, std::ostream* os) {
    *os << c.name;
}

const KilledCase kCases[] = {
    {"Init", {"init", "--data", "2016"}, false, {15, 40, 90, 200, 400}},
    {"Totals",
     {"totals", "--data", "demo", "--unit", "1", "--from", "2016-04-01", "--to", "2017-03-31", "--out",
      "out"},
     true,
     {20, 60, 150, 300, 600}},
    {"Demo", {"demo"}, false, {30, 150, 400, 900, 1600, 2500}},
};

class KilledRun : public ::testing::TestWithParam<KilledCase> {};

TEST_P(KilledRun, TheNextRunSucceeds) {
    const KilledCase& c = GetParam();
    for (int ms : c.delaysMs) {
        SCOPED_TRACE(ms);
        test::TempFolders folders;
        const QString appDir = folders.path(QStringLiteral("k9/"));
        QString err;
        if (c.needsBooks) {
            ASSERT_EQ(runInProcess(appDir, {"demo"}, &err), kExitOk) << err.toStdString();
        }
        QStringList args = c.args;
        const qsizetype out = args.indexOf(QStringLiteral("--out"));
        if (out >= 0)
            args[out + 1] = folders.path(QStringLiteral("out"));
        killAfter(appDir, args, ms);
        EXPECT_EQ(integrity(appDir + QStringLiteral("WKData/k9.db")), QStringLiteral("ok"));
        if (c.args.first() == QLatin1String("demo")) {
            // Either a whole demo, or none that a verb would take for one.
            err.clear();
            const int rc = runInProcess(appDir,
                                        {"trial-balance", "--data", "demo", "--unit", "1", "--from",
                                         "2016-04-01", "--to", "2017-03-31", "--format", "csv", "--out",
                                         folders.path(QStringLiteral("early.csv"))},
                                        &err);
            const bool whole = !QFileInfo::exists(appDir + QStringLiteral("demo.building")) &&
                               QFileInfo::exists(appDir + QStringLiteral("demo/k9.db"));
            EXPECT_EQ(rc, whole ? kExitOk : kExitFailed) << err.toStdString();
            if (whole)
                continue; // the run had finished before the kill
        }
        err.clear();
        EXPECT_EQ(runInProcess(appDir, args, &err), kExitOk) << err.toStdString();
        EXPECT_EQ(integrity(appDir + QStringLiteral("WKData/k9.db")), QStringLiteral("ok"));
        // The program folder works for the other verbs afterwards: the templates and the
        // books are there.
        if (c.args.first() != QLatin1String("init")) {
            err.clear();
            EXPECT_EQ(runInProcess(appDir,
                                   {"trial-balance", "--data", "demo", "--unit", "1", "--from", "2016-04-01",
                                    "--to", "2017-03-31", "--format", "csv", "--out",
                                    folders.path(QStringLiteral("tb.csv"))},
                                   &err),
                      kExitOk)
                << err.toStdString();
        }
    }
}

// The rows of PathRec (the list of data folders) naming `dataPath`.
int pathRecRows(Database& hm, const QString& dataPath) {
    if (!hm.tableExists(QStringLiteral("PathRec")))
        return 0;
    return hm
        .scalar(QStringLiteral("SELECT COUNT(*) FROM \"PathRec\" WHERE \"データパス名\" = ?1"), {dataPath})
        .toInt();
}

// A demo killed after its roll-over recorded the two demo folders in PathRec, in the middle of
// this year's budgets and vouchers, and then run again: the list names each folder once.
TEST(KilledDemo, TheRerunListsEachDataFolderOnce) {
    test::TempFolders folders;
    const QString appDir = folders.path(QStringLiteral("k9/"));
    QProcess p;
    p.setProgram(QStringLiteral(K9_TESTTOOL));
    p.setArguments({"batch", appDir, "demo"});
    p.start();
    ASSERT_TRUE(p.waitForStarted());
    // Watch the program folder's PathRec and kill the run the moment the new year is recorded.
    Database hm;
    while (p.state() == QProcess::Running) {
        if (!hm.isOpen() && QFileInfo::exists(appDir + QStringLiteral("k9.db")))
            hm.open(appDir + QStringLiteral("k9.db"), Database::Kind::Other);
        if (hm.isOpen() && pathRecRows(hm, QStringLiteral("demo/")) > 0) {
            p.kill();
            break;
        }
        QThread::msleep(1);
    }
    p.waitForFinished();
    ASSERT_TRUE(QFileInfo::exists(appDir + QStringLiteral("demo.building")))
        << "the demo finished before it could be killed after its roll-over";
    ASSERT_EQ(pathRecRows(hm, QStringLiteral("demo/")), 1);

    QString err;
    ASSERT_EQ(runInProcess(appDir, {"demo"}, &err), kExitOk) << err.toStdString();
    EXPECT_EQ(pathRecRows(hm, QStringLiteral("demo/")), 1);
    EXPECT_EQ(pathRecRows(hm, QStringLiteral("demo2015/")), 1);
    EXPECT_EQ(hm.rowCount(QStringLiteral("PathRec")), 2);
}

INSTANTIATE_TEST_SUITE_P(Verbs, KilledRun, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace k9
