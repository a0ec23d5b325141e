// SPDX-License-Identifier: GPL-3.0-or-later
// Batch mode: the command line, the verb dispatcher's usage errors, "batch prepare" and
// "batch init" run as functions, and one run of the built k9 binary.
#include "app/batch.h"
#include "app/login.h"
#include "appfixture.h"
#include "store/prompter.h"
#include "store/schema.h"
#include "store/tabledefs.h"
#include "support/demobatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <sys/wait.h>

namespace k9 {
namespace {

// One parse case: the argv, the program folder expected as an absolute path ending in a slash,
// whether batch mode is chosen with the words after "batch", and whether parsing must fail.
struct CommandLineCase {
    const char* name;
    QStringList args;
    const char* appDir; // relative to /work/cwd
    bool batch;
    QStringList batchArgs;
    bool error;
};

// Test names and failures show the case by its name.
void PrintTo(const CommandLineCase& c, std::ostream* os) {
    *os << c.name;
}

// Relative folders resolve against the fixed working folder and gain a trailing slash, e.g.
// "--appdir prog" gives "/work/cwd/prog/"; error cases leave appDir empty because it is never
// compared.
const CommandLineCase kCommandLineCases[] = {
    {"NoArguments", {}, "/work/cwd/", false, {}, false},
    {"RelativeAppDir", {"--appdir", "prog"}, "/work/cwd/prog/", false, {}, false},
    {"AbsoluteAppDirWithEquals", {"--appdir=/srv/k9"}, "/srv/k9/", false, {}, false},
    {"BatchVerb",
     {"--appdir", "/srv/k9/", "batch", "init", "--data", "2016"},
     "/srv/k9/",
     true,
     {"init", "--data", "2016"},
     false},
    {"BatchWithoutAppDir", {"batch", "prepare"}, "/work/cwd/", true, {"prepare"}, false},
    {"AppDirWithoutFolder", {"--appdir"}, "", false, {}, true},
    {"UnknownArgument", {"--verbose"}, "", false, {}, true},
};

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, Parses) {
    const CommandLineCase& c = GetParam();
    // The working folder is passed in as "/work/cwd", so nothing here depends on the real process
    // folder or touches the disk.
    CommandLine cl = parseCommandLine(c.args, QStringLiteral("/work/cwd"));
    // A failure is signalled only by a non-empty error text, which is printed when the expectation
    // does not hold.
    EXPECT_EQ(!cl.error.isEmpty(), c.error) << cl.error.toStdString();
    // After an expected error the other fields hold nothing checked, so the case stops here.
    if (c.error)
        return;
    EXPECT_EQ(cl.appDir, QString::fromUtf8(c.appDir));
    EXPECT_EQ(cl.batch, c.batch);
    EXPECT_EQ(cl.batchArgs, c.batchArgs);
}

// Each case's name becomes the gtest parameter name, so names must stay unique and contain only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineTest, ::testing::ValuesIn(kCommandLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

using BatchRun = test::VerbRun;

// The verbs run on 1 May 2016 unless a test says otherwise.
BatchRun runVerb(const QString& appDir, const QStringList& args, const QDate& today = QDate(2016, 5, 1)) {
    return test::runVerb(appDir, args, today);
}

TEST(Batch, UsageErrorsExitWithTwo) {
    // No verb, an unknown verb, init without --data, --data without its value, an unknown option
    // and a stray argument.
    const QStringList cases[] = {
        {}, {"nosuch"}, {"init"}, {"init", "--data"}, {"init", "--bogus", "x"}, {"prepare", "extra"}};
    // One temporary folder serves all six cases.
    test::TempFolders folders;
    for (const auto& args : cases) {
        BatchRun run = runVerb(folders.appDir(), args);
        EXPECT_EQ(run.rc, kExitUsage) << args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("usage: k9"))) << run.err.toStdString();
    }
}

TEST(Batch, PrepareMakesAProgramFolder) {
    test::TempFolders folders;
    // The program folder is a "k9/" path under the temporary folder.
    const QString appDir = folders.path(QStringLiteral("k9/"));
    BatchRun run = runVerb(appDir, {"prepare"});
    EXPECT_EQ(run.rc, kExitOk) << run.err.toStdString();
    EXPECT_TRUE(hasProgramFolder(appDir));
}

TEST(Batch, InitCreatesTheDataFolderAndMakesItCurrent) {
    test::TempFolders folders;
    const QString appDir = folders.path(QStringLiteral("k9/"));
    // The date is passed explicitly because the accounting period checked below is expected to
    // follow from it.
    BatchRun run = runVerb(appDir, {"init", "--data", "2016"}, QDate(2016, 5, 1));
    ASSERT_EQ(run.rc, kExitOk) << run.err.toStdString();

    Database hm;
    // The program database is opened directly to read back what init recorded.
    hm.open(appDir + QStringLiteral("k9.db"), Database::Kind::Program);
    // The data folder is stored relative to the program folder and with a trailing slash, "2016/"
    // for "--data 2016".
    EXPECT_EQ(hm.scalar(QStringLiteral("SELECT \"PathName1\" FROM \"HeadM\"")).toString(),
              QStringLiteral("2016/"));
    EXPECT_TRUE(hm.tableExists(QStringLiteral("PathRec")));

    Database aaa;
    aaa.open(appDir + QStringLiteral("2016/k9.db"), Database::Kind::Data);
    // Every table of the data-folder layout must exist, not only the ones counted below.
    for (const auto& def : tables::dataFolder())
        EXPECT_TRUE(aaa.tableExists(def.name)) << def.name.toStdString();
    EXPECT_EQ(aaa.rowCount(QStringLiteral("BUMON")), 20);
    EXPECT_EQ(aaa.rowCount(QStringLiteral("syohizei")), 41); // 15 first classes, 26 added
    // With the run dated 1 May 2016, the period start stored in Head is expected to be 1 April
    // 2016.
    EXPECT_EQ(aaa.scalar(QStringLiteral("SELECT \"会計期首\" FROM \"Head\"")).toString(),
              QStringLiteral("2016-04-01"));
    EXPECT_TRUE(QFileInfo(appDir + QStringLiteral("WKData/k9.db")).isFile());

    // Running it again on the same folder changes nothing.
    run = runVerb(appDir, {"init", "--data", "2016/"}, QDate(2018, 5, 1));
    ASSERT_EQ(run.rc, kExitOk) << run.err.toStdString();
    // The handle opened before the second run is reused, so these reads see whatever that run
    // wrote to the file.
    EXPECT_EQ(aaa.rowCount(QStringLiteral("BUMON")), 20);
    EXPECT_EQ(aaa.scalar(QStringLiteral("SELECT \"会計期首\" FROM \"Head\"")).toString(),
              QStringLiteral("2016-04-01"));
}

// The recovery for a forgotten user password: no login asked; the view-only password stays.
TEST(Batch, ResetPasswordSetsTheFactoryDefaultOrTheGivenText) {
    test::TempFolders folders;
    const QString appDir = folders.path(QStringLiteral("k9/"));
    // Before "prepare" there is no program folder, so the verb fails with kExitFailed rather than
    // a usage error.
    EXPECT_EQ(runVerb(appDir, {"reset-password"}).rc, kExitFailed); // not a program folder
    ASSERT_EQ(runVerb(appDir, {"prepare"}).rc, kExitOk);
    Database hm;
    hm.open(appDir + QStringLiteral("k9.db"), Database::Kind::Program);
    // A user password and a view-only password are stored so the reset can be seen to replace only
    // the first.
    writePasswords(hm, QStringLiteral("forgotten-9"), QStringLiteral("22222"));

    BatchRun run = runVerb(appDir, {"reset-password"});
    ASSERT_EQ(run.rc, kExitOk) << run.err.toStdString();
    // After a reset without --password only "5807" opens the user login, the old user password no
    // longer does, and "22222" still opens view-only.
    const struct {
        const char* typed;
        bool user;
        bool viewOnly;
    } afterDefault[] = {{"5807", true, false}, {"forgotten-9", false, false}, {"22222", false, true}};
    for (const auto& c : afterDefault) {
        // The passwords are read afresh from the program database for each typed text.
        const StoredPasswords p = readPasswords(hm);
        EXPECT_EQ(p.user.matches(QString::fromUtf8(c.typed)), c.user) << c.typed;
        EXPECT_EQ(p.viewOnly.matches(QString::fromUtf8(c.typed)), c.viewOnly) << c.typed;
    }
    // With --password the given text becomes the user password.
    ASSERT_EQ(runVerb(appDir, {"reset-password", "--password", "Shin-2016"}).rc, kExitOk);
    EXPECT_TRUE(readPasswords(hm).user.matches(QStringLiteral("Shin-2016")));
    // A password the rule refuses is a bad value of the option: a usage error.
    run = runVerb(appDir, {"reset-password", "--password", "ab"});
    EXPECT_EQ(run.rc, kExitUsage);
    EXPECT_FALSE(run.err.isEmpty());
    // The refused run must leave the previous password in place.
    EXPECT_TRUE(readPasswords(hm).user.matches(QStringLiteral("Shin-2016")));
}

TEST(Batch, InitRefusesAForeignDataFolder) {
    test::TempFolders folders;
    ASSERT_TRUE(QDir().mkpath(folders.path(QStringLiteral("2016"))));
    {
        Database db;
        db.open(folders.path(QStringLiteral("2016/k9.db")), Database::Kind::Data);
        // A full data-folder schema plus a password in Head makes the folder a data folder of
        // another set of accounts; init must refuse it with exit 1 and the Japanese message
        // checked below.
        dataFolderSchema(db);
        db.insertRow(QStringLiteral("Head"), {{QStringLiteral("PassWord"), QStringLiteral("abcD123")}});
    }
    BatchRun run = runVerb(folders.appDir(), {"init", "--data", "2016"});
    EXPECT_EQ(run.rc, kExitFailed);
    EXPECT_TRUE(run.err.contains(QStringLiteral("他の会計のデータ"))) << run.err.toStdString();
}

// What batch mode hears on a command line: the exit code, stdout and stderr.
struct Heard {
    int rc = 0;
    QString out;
    QString err;
};

// Runs runBatch in-process with a RecordingPrompter, capturing stdout and stderr in strings; the
// date is fixed at 1 May 2016.
Heard hear(const QString& appDir, const QStringList& args) {
    RecordingPrompter prompter;
    Heard h;
    QTextStream out(&h.out);
    QTextStream err(&h.err);
    h.rc = runBatch(appDir, args, prompter, err, QDate(2016, 5, 1), &out);
    // QTextStream buffers, so both streams are flushed before the strings are copied out.
    out.flush();
    err.flush();
    return h;
}

// One argv case; `said` is looked for on stdout when rc is kExitOk and on stderr otherwise.
struct ArgvCase {
    const char* name;
    QStringList args;
    int rc;
    const char* said; // what stdout (exit 0) or stderr (otherwise) holds
};

void PrintTo(const ArgvCase& c, std::ostream* os) {
    *os << c.name;
}

// A complete, valid monthly argv, so each case built from it adds just one offending option.
const QStringList kMonthly = {"monthly",    "--data",   "demo", "--unit", "1",    "--to",
                              "2017-03-31", "--format", "csv",  "--out",  "m.csv"};

// Among these, "-h" after --password is taken as that option's value, which leaves "extra" as a
// stray argument; "-next-year" with one dash counts as a repeat of "--next-year"; and "2016-04-31"
// is refused as a malformed date because April has 30 days.
const ArgvCase kArgvCases[] = {
    {"HelpListsTheVerbs", {"--help"}, kExitOk, "k9 batch VERB --help"},
    {"HelpOfAVerbDescribesItsOptions", {"monthly", "--help"}, kExitOk, "--view delta|cumulative"},
    {"HelpAmongOtherOptions", {"totals", "--unit", "1", "-h"}, kExitOk, "--adjusting 0|1|2"},
    {"HelpAsTheValueOfAnotherOptionIsAValue",
     {"reset-password", "--password", "-h", "extra"},
     kExitUsage,
     "余分な引数があります: extra"},
    {"NoVerb", {}, kExitUsage, "VERB がありません。"},
    {"UnknownVerb", {"nosuch"}, kExitUsage, "不明な VERB です: nosuch"},
    {"AdjustingOutsideTheMonthlyChoices", kMonthly + QStringList{"--adjusting", "2"}, kExitUsage,
     "--adjusting は 0、1 のいずれかで指定してください。指定された値: 2"},
    {"AnOptionTheVerbDoesNotUse", kMonthly + QStringList{"--from", "2016-04-01"}, kExitUsage,
     "--from は monthly のオプションではありません。"},
    {"AnUnknownOption", {"init", "--bogus", "x"}, kExitUsage, "--bogus は init のオプションではありません。"},
    {"ARepeatedOption",
     {"totals", "--data", "demo", "--unit", "1", "--unit", "2", "--from", "2016-04-01", "--to", "2017-03-31",
      "--out", "o"},
     kExitUsage,
     "--unit が2回指定されています。"},
    {"ARepeatedSwitch",
     {"budget", "--data", "demo", "--unit", "1", "--format", "csv", "--out", "b.csv", "--next-year",
      "-next-year"},
     kExitUsage,
     "--next-year が2回指定されています。"},
    {"AMissingValue", {"init", "--data"}, kExitUsage, "--data の後に値（PATH）がありません。"},
    {"AValueForASwitch",
     {"budget", "--data", "demo", "--unit", "1", "--format", "csv", "--out", "b.csv", "--next-year=1"},
     kExitUsage,
     "--next-year は値をとりません"},
    {"AMissingRequiredOption",
     {"import-vouchers", "--data", "demo"},
     kExitUsage,
     "--file F を指定してください。"},
    {"AFormatOutsideItsChoices",
     {"trial-balance", "--data", "demo", "--unit", "1", "--from", "2016-04-01", "--to", "2017-03-31",
      "--format", "doc", "--out", "t.doc"},
     kExitUsage,
     "--format は csv、pdf、xlsx のいずれかで指定してください。指定された値: doc"},
    {"AUnitOutsideItsRange",
     {"totals", "--data", "demo", "--unit", "20", "--from", "2016-04-01", "--to", "2017-03-31", "--out", "o"},
     kExitUsage,
     "--unit N（会計番号 0～19、0 は合計）"},
    {"AMalformedDate",
     {"totals", "--data", "demo", "--unit", "1", "--from", "2016-04-31", "--to", "2017-03-31", "--out", "o"},
     kExitUsage,
     "--from と --to を YYYY-MM-DD"},
    {"ACorrectionOutsideItsRange",
     {"budget", "--data", "demo", "--unit", "1", "--format", "csv", "--out", "b.csv", "--correction", "5"},
     kExitUsage,
     "--correction K は 1～4"},
    {"ASearchKindOutsideItsChoices",
     {"search", "--data", "demo", "--kind", "some", "--format", "csv", "--out", "s.csv"},
     kExitUsage,
     "--kind は all、adjusting、unsettled のいずれかで"},
    {"APasswordTheRuleRefuses",
     {"reset-password", "--password", "ab"},
     kExitUsage,
     "パスワードは数字、または"},
    {"AStrayArgument", {"prepare", "extra"}, kExitUsage, "余分な引数があります: extra"},
    {"AnEmptyValueThenAnUnknownOption",
     {"init", "--data=", "--bogus"},
     kExitUsage,
     "--bogus は init のオプションでは"},
};

class BatchArgv : public ::testing::TestWithParam<ArgvCase> {};

// Every refusal is a usage error in Japanese with the usage, before the folder is touched; the
// help goes to stdout and exits 0.
TEST_P(BatchArgv, ExitsAndSays) {
    const ArgvCase& c = GetParam();
    test::TempFolders folders;
    const QString appDir = folders.path(QStringLiteral("k9/"));
    const Heard h = hear(appDir, c.args);
    EXPECT_EQ(h.rc, c.rc) << h.err.toStdString();
    // The help goes to stdout, so the text is searched in the stream the exit code selects.
    const QString& said = c.rc == kExitOk ? h.out : h.err;
    EXPECT_TRUE(said.contains(QString::fromUtf8(c.said))) << said.toStdString();
    // Help and refusals alike must carry the batch usage line.
    EXPECT_TRUE(said.contains(QStringLiteral("usage: k9 [--appdir DIR] batch"))) << said.toStdString();
    // No English message may appear on stderr; every refusal is expected in Japanese.
    for (const char* english : {"Unknown option", "Missing value", "Unexpected value"})
        EXPECT_FALSE(h.err.contains(QLatin1String(english))) << h.err.toStdString();
    // Argument handling must finish before anything is created, so the program folder must not
    // exist afterwards.
    EXPECT_FALSE(QFileInfo::exists(appDir)) << "a usage error or the help made the program folder";
}

INSTANTIATE_TEST_SUITE_P(Batch, BatchArgv, ::testing::ValuesIn(kArgvCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The help of batch mode names every verb, and each verb's help every option it takes.
TEST(BatchHelp, NamesEveryVerbAndEveryOption) {
    // A folder that cannot exist shows that the help needs no program folder.
    const Heard all = hear(QStringLiteral("/nonexistent/k9/"), {"--help"});
    ASSERT_EQ(all.rc, kExitOk);
    for (const BatchVerbInfo& verb : batchVerbs()) {
        // Each verb is expected in the general help as a line indented by two spaces, together
        // with its description.
        EXPECT_TRUE(all.out.contains(QStringLiteral("  ") + verb.name)) << verb.name.toStdString();
        EXPECT_TRUE(all.out.contains(verb.description)) << verb.name.toStdString();
        const Heard one = hear(QStringLiteral("/nonexistent/k9/"), {verb.name, "--help"});
        ASSERT_EQ(one.rc, kExitOk) << verb.name.toStdString();
        // The synopsis is split on whitespace and brackets, so "[--view" yields "--view" and each
        // option is found.
        for (const QString& word : verb.synopsis.split(QRegularExpression(QStringLiteral("[\\s\\[\\]]+")))) {
            if (word.startsWith(QLatin1String("--"))) {
                // Each option must start a line indented by two spaces in that verb's own help,
                // not merely appear somewhere in it.
                EXPECT_TRUE(one.out.contains(QStringLiteral("\n  ") + word)) << word.toStdString();
            }
        }
    }
}

// The verbs of README.md's "Batch mode" block, each with its synopsis ("totals --data PATH …"),
// continued lines joined, comments and repeated blanks left out.
std::map<QString, QString> readmeVerbs() {
    // K9_SOURCE_DIR is a string macro supplied at build time, pointing at the source tree.
    QFile file(QStringLiteral(K9_SOURCE_DIR "/README.md"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The heading is matched with its surrounding newlines so only a whole "## Batch mode" line
    // counts.
    const qsizetype section = text.indexOf(QStringLiteral("\n## Batch mode\n"));
    EXPECT_GE(section, 0);
    // 6 is the length of the "```sh\n" fence opening, skipped in the offset arithmetic below.
    const qsizetype begin = text.indexOf(QStringLiteral("```sh\n"), section);
    const qsizetype end = text.indexOf(QStringLiteral("\n```"), begin + 6);
    // A backslash-newline continuation becomes a space, so a verb split over lines reads as one
    // line.
    const QString block =
        text.mid(begin + 6, end - begin - 6).replace(QStringLiteral("\\\n"), QStringLiteral(" "));
    std::map<QString, QString> out;
    const QString lead = QStringLiteral("k9 --appdir DIR batch ");
    for (QString line : block.split(QLatin1Char('\n'))) {
        // indexOf gives -1 when there is no '#', and left(-1) keeps the whole line; simplified()
        // collapses repeated blanks.
        line = line.left(line.indexOf(QLatin1Char('#'))).simplified();
        if (line.isEmpty())
            continue;
        EXPECT_TRUE(line.startsWith(lead)) << line.toStdString();
        const QString synopsis = line.mid(lead.size());
        // The map key is the first word of the synopsis, the verb; a later line for the same verb
        // overwrites an earlier one.
        out[synopsis.section(QLatin1Char(' '), 0, 0)] = synopsis;
    }
    return out;
}

// README.md lists every verb with exactly the options the verb takes, and no verb it lacks.
TEST(BatchReadme, ListsEveryVerbWithItsOptions) {
    // The map is a working copy: matched verbs are erased, so whatever remains at the end is a
    // verb batch mode lacks.
    std::map<QString, QString> readme = readmeVerbs();
    for (const BatchVerbInfo& verb : batchVerbs()) {
        const auto it = readme.find(verb.name);
        if (it == readme.end()) {
            ADD_FAILURE() << "README.md does not list the verb " << verb.name.toStdString();
            continue;
        }
        // Both sides are whitespace-normalised, so only words and their order must agree.
        EXPECT_EQ(it->second, verb.synopsis.simplified());
        readme.erase(it);
    }
    for (const auto& [name, line] : readme)
        ADD_FAILURE() << "README.md lists a verb batch mode does not have: " << line.toStdString();
}

// "batch init" on a folder whose k9.db is someone else's: refused with exit 1, the file byte
// for byte as it was, the program still on its data folder. A new empty file is initialised.
TEST(Batch, InitLeavesAnotherProgramsDatabaseAlone) {
    // `make` writes something at the given path; `initialised` says whether init should accept it.
    struct Case {
        const char* what;
        std::function<void(const QString& file)> make;
        bool initialised;
    };
    // Returns a maker that opens the file as a non-k9 database and runs the given SQL; `sql`
    // points at a string literal, so the captured pointer stays valid.
    auto sqlite = [](const char* sql) {
        return [sql](const QString& file) {
            Database db;
            db.open(file, Database::Kind::Other);
            db.exec(QString::fromUtf8(sql));
        };
    };
    const Case cases[] = {
        {"an address book",
         sqlite("CREATE TABLE people(name TEXT, phone TEXT); INSERT INTO people "
                "VALUES('山田','03-0000-0000')"),
         false},
        {"a database in WAL mode",
         sqlite("PRAGMA journal_mode=WAL; CREATE TABLE t(x); INSERT INTO t VALUES(1)"), false},
        {"a table named Head of another layout", sqlite("CREATE TABLE Head(title TEXT)"), false},
        {"no database at all",
         [](const QString& file) {
             // Plain CSV text, a file that is not a database at all.
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("name,phone\n山田,03\n");
         },
         false},
        {"an empty file",
         [](const QString& file) {
             // Opening for writing and closing creates a zero-length file, the one case init is
             // expected to take over.
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolders folders;
        const QString appDir = folders.path(QStringLiteral("k9/"));
        // A valid data folder "2015" is made current first, so a refusal can be shown to keep it
        // current.
        ASSERT_EQ(runVerb(appDir, {"init", "--data", "2015"}).rc, kExitOk);
        ASSERT_TRUE(QDir().mkpath(appDir + QStringLiteral("other")));
        const QString file = appDir + QStringLiteral("other/k9.db");
        c.make(file);
        // A file that cannot be opened reads as empty bytes.
        auto bytes = [](const QString& f) {
            QFile in(f);
            return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
        };
        const QByteArray before = bytes(file);
        const BatchRun run = runVerb(appDir, {"init", "--data", "other"});
        Database hm;
        hm.open(appDir + QStringLiteral("k9.db"), Database::Kind::Program);
        // Read after the run, this is the data folder the program is left on.
        const QString current = hm.scalar(QStringLiteral("SELECT \"PathName1\" FROM \"HeadM\"")).toString();
        if (c.initialised) {
            EXPECT_EQ(run.rc, kExitOk) << run.err.toStdString();
            EXPECT_EQ(current, QStringLiteral("other/"));
            continue;
        }
        EXPECT_EQ(run.rc, kExitFailed);
        EXPECT_TRUE(run.err.contains(QStringLiteral("この会計のデータではありません")))
            << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("other"))) << run.err.toStdString();
        // The refused file must be unchanged byte for byte, not merely still readable.
        EXPECT_EQ(bytes(file), before);
        // No SQLite rollback journal may be left beside the file.
        EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral("-journal")));
        EXPECT_EQ(current, QStringLiteral("2015/"));
    }
}

// The k9 binary built beside this test program.
QString k9Binary() {
    // On Linux /proc/self/exe links to the running test program; "../k9" is resolved from its
    // folder.
    QString self = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return QFileInfo(self).dir().filePath(QStringLiteral("../k9"));
}

int runBinary(const QString& command) {
    // std::system runs the command through the shell; a run ended by a signal gives -1 instead of
    // an exit code.
    int status = std::system(command.toLocal8Bit().constData());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(BatchBinary, InitAndUnknownVerb) {
    const QString k9 = k9Binary();
    if (!QFileInfo(k9).isExecutable())
        GTEST_SKIP() << "k9 is not built beside the tests";
    test::TempFolders folders;
    // No trailing slash here, hence the "/2016/k9.db" checked below.
    const QString appDir = folders.path(QStringLiteral("prog"));
    const QString log = folders.path(QStringLiteral("stderr.txt"));
    // Paths are single-quoted for the shell and stderr is redirected to the log file.
    EXPECT_EQ(
        runBinary(QStringLiteral("'%1' --appdir '%2' batch init --data 2016 2>'%3'").arg(k9, appDir, log)),
        0);
    EXPECT_TRUE(QFileInfo(appDir + QStringLiteral("/2016/k9.db")).isFile());
    // An unknown verb from the real binary must exit with 2.
    EXPECT_EQ(runBinary(QStringLiteral("'%1' --appdir '%2' batch nosuch 2>'%3'").arg(k9, appDir, log)), 2);
    QFile err(log);
    ASSERT_TRUE(err.open(QIODevice::ReadOnly));
    // The second run overwrote the log, so the usage line read here comes from the unknown verb.
    EXPECT_TRUE(QString::fromUtf8(err.readAll()).contains(QStringLiteral("usage: k9")));
}

} // namespace
} // namespace k9
