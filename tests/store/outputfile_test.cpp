// SPDX-License-Identifier: GPL-3.0-or-later
// Output files are written whole or not at all: the content goes to a temporary file beside
// the target and is renamed into place after a checked close. A device, a folder or a missing
// folder as target is refused; a write that fails half-way (a full disk, simulated in a child
// process whose files are limited in size) leaves the previous file as it was and no
// temporary file; every failure is a Japanese message naming the file, never the English text
// of a library, and the batch verbs exit 1 with it.
#include "app/batch.h"
#include "output/reportrenderers.h"
#include "output/spreadsheet.h"
#include "store/errors.h"
#include "store/outputfile.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <unistd.h>

namespace k9 {
namespace {

std::string s(const QString& t) {
    return t.toStdString();
}

QByteArray contentOf(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writePlain(const QString& file, const QByteArray& bytes) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// The temporary files left in a folder.
QStringList leftovers(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.k9tmp")}, QDir::Files | QDir::Hidden | QDir::System);
}

// Whether the message speaks Japanese only: with the names in 「」 taken out, no English word
// (a run of lower-case letters, as in a library's "Error creating output xlsx file") is left.
bool japaneseOnly(const QString& message) {
    QString rest = message;
    rest.remove(QRegularExpression(QStringLiteral("「[^」]*」")));
    return !rest.isEmpty() && !rest.contains(QRegularExpression(QStringLiteral("[a-z]{2,}")));
}

ReportTable sample() {
    ReportTable t;
    t.caption = QStringLiteral("試算表");
    t.columns = {{.caption = QStringLiteral("科目"), .width = 100},
                 {.caption = QStringLiteral("金額"), .kind = ReportColumnKind::Amount, .width = 60}};
    t.rows.push_back(
        {.cells = {ReportCell::ofText(QStringLiteral("現金")), ReportCell::ofAmount(Money::fromYen(5))}});
    return t;
}

TEST(OutputFile, ReplacesTheTargetWholeAndKeepsItsPermissions) {
    test::TempFolders dir;
    const QString file = dir.path("out.csv");
    writeOutputFile(file, "first");
    EXPECT_EQ(contentOf(file), QByteArray("first"));
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    writeOutputFile(file, "second");
    EXPECT_EQ(contentOf(file), QByteArray("second"));
    const QFileDevice::Permissions modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                              QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFileInfo(file).permissions() & modeBits,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    EXPECT_TRUE(leftovers(dir.path("")).isEmpty());
}

// A writer that fails before commit (an exception on the way) leaves the old file and no
// temporary file.
TEST(OutputFile, AFileNotCommittedLeavesTheTargetAlone) {
    test::TempFolders dir;
    const QString file = dir.path("out.csv");
    writePlain(file, "old");
    {
        OutputFile out(file);
        out.write(QByteArray(100'000, 'x'));
        EXPECT_EQ(leftovers(dir.path("")).size(), 1);
    }
    EXPECT_EQ(contentOf(file), QByteArray("old"));
    EXPECT_TRUE(leftovers(dir.path("")).isEmpty());
    try {
        OutputFile out(file);
        out.fail(QStringLiteral("理由"));
    } catch (const K9Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("理由"))) << s(e.message());
    }
    EXPECT_EQ(contentOf(file), QByteArray("old"));
    EXPECT_TRUE(leftovers(dir.path("")).isEmpty());
}

// Targets that cannot take a file: each refused for every format, with the file named in
// Japanese, and nothing created.
TEST(OutputFile, RefusesADeviceAFolderAndAMissingFolder) {
    test::TempFolders dir;
    ASSERT_TRUE(QDir().mkpath(dir.path("taken.csv")));
    struct Case {
        const char* name;
        QString file;
        const char* reason;
    };
    const Case cases[] = {
        {"device", QStringLiteral("/dev/full"), "通常のファイルではありません"},
        {"folder", dir.path("taken.csv"), "同じ名前のフォルダがあります"},
        {"missing folder", dir.path("none/sub/out.csv"), "フォルダ「"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (ReportFormat format : {ReportFormat::Csv, ReportFormat::Xlsx}) {
            try {
                writeReport({sample()}, format, c.file);
                ADD_FAILURE() << "written as " << s(reportFormatName(format));
            } catch (const K9Error& e) {
                EXPECT_TRUE(e.message().contains(
                    QStringLiteral("ファイル「%1」に書き込めません。").arg(QDir::toNativeSeparators(c.file))))
                    << s(e.message());
                EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.reason))) << s(e.message());
                EXPECT_TRUE(japaneseOnly(e.message())) << s(e.message());
            }
        }
        EXPECT_THROW(writeOutputFile(c.file, "x"), K9Error);
    }
    EXPECT_TRUE(QFileInfo(dir.path("taken.csv")).isDir());
    EXPECT_FALSE(QFileInfo::exists(dir.path("none")));
    EXPECT_TRUE(leftovers(dir.path("")).isEmpty());
}

TEST(OutputFile, ReadOnlyFolderIsRefusedWithTheCause) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into read-only folders";
    test::TempFolders dir;
    const QString folder = dir.path("ro");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    const QString file = folder + QStringLiteral("/out.csv");
    try {
        writeReport({sample()}, ReportFormat::Csv, file);
        ADD_FAILURE() << "written";
    } catch (const K9Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("書き込む権限がありません"))) << s(e.message());
    }
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(QFileInfo::exists(file));
}

struct ChildRun {
    int rc = -1;
    QString err;
};

ChildRun runTool(const QStringList& args, int timeoutMs = 120'000) {
    QProcess p;
    // Qt's own notice about a missing runtime folder is no message of the program.
    test::TempFolders runtime;
    QFile::setPermissions(runtime.path(""), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path(""));
    p.setProcessEnvironment(env);
    p.setProgram(QStringLiteral(K9_TESTTOOL));
    p.setArguments(args);
    p.start();
    ChildRun r;
    if (!p.waitForStarted() || !p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.rc = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// The fault: on a full disk the trial balance's PDF was left at 8 KB of 88 KB with exit 0. In
// a child whose files may not grow past 8 KB, a report of 3,000 lines fails in every format:
// exit 1, a Japanese message naming the file, the previous file unchanged, no temporary file.
// Without the limit the same child writes the whole file.
TEST(OutputFile, AWriteFailingHalfWayLeavesThePreviousFile) {
    test::TempFolders dir;
    const struct {
        const char* format;
        QByteArray magic;
    } formats[] = {{"csv", QByteArray("\"")}, {"pdf", QByteArray("%PDF")}, {"xlsx", QByteArray("PK")}};
    for (const auto& f : formats) {
        SCOPED_TRACE(f.format);
        const QString file = dir.path(QStringLiteral("report.%1").arg(QLatin1String(f.format)));
        writePlain(file, "previous");
        const ChildRun failed = runTool({QStringLiteral("write-limited"), QStringLiteral("8192"),
                                         QLatin1String(f.format), file, QStringLiteral("3000")});
        EXPECT_EQ(failed.rc, 1) << s(failed.err);
        EXPECT_TRUE(failed.err.contains(QStringLiteral("ファイル「%1」に書き込めません。").arg(file)))
            << s(failed.err);
        EXPECT_TRUE(japaneseOnly(failed.err.trimmed())) << s(failed.err);
        EXPECT_EQ(contentOf(file), QByteArray("previous"));
        EXPECT_TRUE(leftovers(dir.path("")).isEmpty()) << s(leftovers(dir.path("")).join(' '));

        const ChildRun whole = runTool({QStringLiteral("write-limited"), QStringLiteral("0"),
                                        QLatin1String(f.format), file, QStringLiteral("3000")});
        EXPECT_EQ(whole.rc, 0) << s(whole.err);
        EXPECT_TRUE(contentOf(file).startsWith(f.magic));
        EXPECT_GT(QFileInfo(file).size(), 8192);
    }
}

// The fault: "--out /dev/full" exited 0 for csv, pdf and xlsx. The report verbs now exit 1
// with the Japanese message naming the file.
TEST(OutputFile, ReportVerbsToADeviceFailWithAJapaneseMessage) {
    test::TempFolders dir;
    const QString appDir = dir.path("k9/");
    const ChildRun demo = runTool({QStringLiteral("gui-batch"), appDir, QStringLiteral("demo")}, 600'000);
    ASSERT_EQ(demo.rc, 0) << s(demo.err);
    for (const char* format : {"csv", "pdf", "xlsx"}) {
        SCOPED_TRACE(format);
        const ChildRun r =
            runTool({QStringLiteral("gui-batch"), appDir, QStringLiteral("trial-balance"),
                     QStringLiteral("--data"), QStringLiteral("demo"), QStringLiteral("--unit"),
                     QStringLiteral("1"), QStringLiteral("--from"), QStringLiteral("2016-04-01"),
                     QStringLiteral("--to"), QStringLiteral("2017-03-31"), QStringLiteral("--format"),
                     QLatin1String(format), QStringLiteral("--out"), QStringLiteral("/dev/full")});
        EXPECT_EQ(r.rc, kExitFailed) << s(r.err);
        EXPECT_TRUE(r.err.contains(QStringLiteral("ファイル「/dev/full」に書き込めません。"))) << s(r.err);
        EXPECT_TRUE(japaneseOnly(r.err.trimmed())) << s(r.err);
    }
}

} // namespace
} // namespace k9
