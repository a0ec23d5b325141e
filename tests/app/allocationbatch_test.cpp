// SPDX-License-Identifier: GPL-3.0-or-later
// The batch verbs allocation-export and allocation-import on the demo corporation, run
// through runBatch as the k9 binary runs them: the demo's percentages are written, a file
// with its columns in another order is read by header name, a file with a bad value is
// refused naming the line and the column and changes nothing, and bad arguments are refused.
#include "app/batch.h"
#include "store/cp932.h"
#include "support/demobatch.h"

#include <QFile>
#include <gtest/gtest.h>

namespace k9 {
namespace {

using test::VerbRun;

class AllocationVerbs : public test::DemoBatchTest {
protected:
    static QStringList lines(const QString& file) { return test::readCp932Lines(file); }
    static void write(const QString& file, const QString& text) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cp932::encode(text));
    }
    // The exported line of an account.
    static QString exported(const QString& code) {
        const QString file = folders->path(QStringLiteral("check.csv"));
        QFile::remove(file);
        EXPECT_EQ(run({"allocation-export", "--data", "demo", "--file", file}).rc, kExitOk);
        for (const QString& l : lines(file))
            if (l.startsWith(QLatin1Char('"') + code + QLatin1Char('"')))
                return l;
        return {};
    }
};

TEST_F(AllocationVerbs, ExportWritesTheDemoPercentages) {
    const QString file = folders->path(QStringLiteral("ratios.csv"));
    const VerbRun r = run({"allocation-export", "--data", "demo", "--file", file});
    ASSERT_EQ(r.rc, kExitOk) << r.err.toStdString();
    const QStringList l = lines(file);
    ASSERT_GT(l.size(), 10);
    EXPECT_TRUE(l[0].startsWith("\"code\",\"科目名\",\"A00\",\"A01\",\"A02\",\"A03\",\"A04\""))
        << l[0].toStdString();
    EXPECT_TRUE(l[0].endsWith("\"A20\""));
    EXPECT_TRUE(exported("52130").endsWith(",100,50,20,30,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"))
        << exported("52130").toStdString();
    EXPECT_TRUE(exported("41810").endsWith(",100,40,40,20,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"))
        << exported("41810").toStdString();
}

TEST_F(AllocationVerbs, ImportReadsColumnsByNameAndRefusesABadFileWhole) {
    const QString before52130 = exported("52130");
    const QString before41810 = exported("41810");

    // A bad value on the second account: nothing of the file is stored, not even the first line.
    const QString bad = folders->path(QStringLiteral("bad.csv"));
    write(bad, "A02,code,A01,A03\r\n10,41810,60,30\r\n,52130,abc,\r\n");
    VerbRun r = run({"allocation-import", "--data", "demo", "--file", bad});
    EXPECT_EQ(r.rc, kExitFailed);
    EXPECT_TRUE(r.err.contains("3行目") && r.err.contains("A01") && r.err.contains("abc"))
        << r.err.toStdString();
    EXPECT_EQ(exported("41810"), before41810);
    EXPECT_EQ(exported("52130"), before52130);

    // A sum that is not 100 is refused the same way.
    write(bad, "code,A01,A02\r\n41810,60,30\r\n");
    r = run({"allocation-import", "--data", "demo", "--file", bad});
    EXPECT_EQ(r.rc, kExitFailed);
    EXPECT_TRUE(r.err.contains("2行目") && r.err.contains("１００％")) << r.err.toStdString();
    EXPECT_EQ(exported("41810"), before41810);

    // The same columns in another order, on the program's current data folder (no --data).
    const QString good = folders->path(QStringLiteral("good.csv"));
    write(good, "\"A02\",\"科目名\",\"code\",\"A01\",\"A03\"\r\n10,\"受取利息\",41810,60,30\r\n");
    r = run({"allocation-import", "--file", good});
    ASSERT_EQ(r.rc, kExitOk) << r.err.toStdString();
    EXPECT_EQ(r.messages, QStringList{"按分比を読み込みました（1 科目）。"});
    EXPECT_TRUE(exported("41810").endsWith(",100,60,10,30,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"))
        << exported("41810").toStdString();
    EXPECT_EQ(exported("52130"), before52130);
}

TEST_F(AllocationVerbs, BadArgumentsAreRefused) {
    EXPECT_EQ(run({"allocation-export", "--data", "demo"}).rc, kExitUsage);
    EXPECT_EQ(run({"allocation-import", "--data", "demo"}).rc, kExitUsage);
    const VerbRun missing = run({"allocation-import", "--data", "demo", "--file", folders->path("none.csv")});
    EXPECT_EQ(missing.rc, kExitFailed);
    EXPECT_TRUE(missing.err.contains("none.csv")) << missing.err.toStdString();
    EXPECT_EQ(run({"allocation-export", "--data", "nowhere", "--file", folders->path("x.csv")}).rc,
              kExitFailed);
}

} // namespace
} // namespace k9
