// SPDX-License-Identifier: GPL-3.0-or-later
// The program folder and the first steps of start-up: making a program folder, the check
// for HeadM, the data path and rights read from HeadM, and the corporation-name
// registration of the first login, and the one start-up sequence on fresh, missing, older
// and unreadable data folders.
#include "app/corporation.h"
#include "app/datafolder.h"
#include "app/messages.h"
#include "app/startup.h"
#include "appfixture.h"
#include "store/captions.h"
#include "store/errors.h"
#include "store/programheader.h"
#include "store/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <ostream>

namespace k9 {
namespace {

// Preparing creates k9.db with every program table and one HeadM row: PM4 and PM5 are 0 and
// PathName1 is empty.
TEST(ProgramFolder, PrepareMakesHeadMWithOneDefaultRow) {
    test::TempFolders folders;
    const QString appDir = folders.path(QStringLiteral("k9/"));
    EXPECT_FALSE(hasProgramFolder(appDir));
    prepareProgramFolder(appDir);
    EXPECT_TRUE(hasProgramFolder(appDir));

    Database hm;
    hm.open(appDir + QStringLiteral("k9.db"), Database::Kind::Program);
    for (const auto& def : tables::programFolder())
        EXPECT_TRUE(hm.tableExists(def.name)) << def.name.toStdString();
    EXPECT_EQ(hm.rowCount(QStringLiteral("HeadM")), 1);
    auto st = hm.prepare(QStringLiteral("SELECT \"PM4\", \"PM5\", \"PathName1\" FROM \"HeadM\""));
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.integer(0), 0);
    EXPECT_EQ(st.integer(1), 0);
    EXPECT_TRUE(st.text(2).isEmpty());
}

// A second prepare leaves the existing row alone: "1234" and "2015/" read back together as
// "12342015/".
TEST(ProgramFolder, PrepareKeepsAnExistingInstallation) {
    test::TempFolders folders;
    prepareProgramFolder(folders.appDir());
    {
        Database hm;
        hm.open(folders.appDir() + QStringLiteral("k9.db"), Database::Kind::Program);
        hm.updateRows(QStringLiteral("HeadM"),
                      {{QStringLiteral("PM5"), 1234}, {QStringLiteral("PathName1"), QStringLiteral("2015/")}},
                      QString());
    }
    prepareProgramFolder(folders.appDir());
    Database hm;
    hm.open(folders.appDir() + QStringLiteral("k9.db"), Database::Kind::Program);
    EXPECT_EQ(hm.rowCount(QStringLiteral("HeadM")), 1);
    EXPECT_EQ(hm.scalar(QStringLiteral("SELECT \"PM5\" || \"PathName1\" FROM \"HeadM\"")).toString(),
              QStringLiteral("12342015/"));
}

// The check must not create k9.db, and a k9.db holding only a Regist table still does not count as
// a program folder.
TEST(ProgramFolder, CheckCreatesNothing) {
    test::TempFolders folders;
    EXPECT_FALSE(hasProgramFolder(folders.appDir()));
    EXPECT_FALSE(QFileInfo::exists(folders.appDir() + QStringLiteral("k9.db")));
    {
        Database other;
        other.open(folders.appDir() + QStringLiteral("k9.db"), Database::Kind::Program);
        other.exec(QStringLiteral("CREATE TABLE \"Regist\" (\"ID\" INTEGER)"));
    }
    EXPECT_FALSE(hasProgramFolder(folders.appDir()));
}

// PathName1 gets a trailing slash ("2015" gives "2015/"), an empty path stays empty, PM8 becomes
// rightsMode, and the caption shows the path as read.
TEST(StartupSettings, DataPathAndRightsFromHeadM) {
    const struct {
        const char* stored;
        int rights;
        const char* dataPath;
    } cases[] = {
        {"", 0, ""}, {"2015", 1, "2015/"}, {"2015/", 0, "2015/"}, {"/srv/keiri/2015", 1, "/srv/keiri/2015/"}};
    for (const auto& c : cases) {
        test::AppFolder app;
        app.setHeadM("PathName1", QString::fromUtf8(c.stored));
        app.setHeadM("PM8", c.rights);
        readProgramSettings(app.session);
        EXPECT_EQ(app.session.dataPath, QString::fromUtf8(c.dataPath));
        EXPECT_EQ(app.session.rightsMode, c.rights);
        EXPECT_EQ(dataPathCaption(app.session.dataPath),
                  QStringLiteral("データパス名【%1】").arg(QString::fromUtf8(c.dataPath)));
    }
}

// The path counts as missing when it is empty or names a folder not yet made under the program
// folder.
TEST(StartupSettings, DataPathMissingUntilTheFolderExists) {
    test::AppFolder app;
    app.session.dataPath.clear();
    EXPECT_TRUE(dataPathMissing(app.session));
    app.session.dataPath = QStringLiteral("2015/");
    EXPECT_TRUE(dataPathMissing(app.session));
    ASSERT_TRUE(QDir().mkpath(app.folders.path(QStringLiteral("2015"))));
    EXPECT_FALSE(dataPathMissing(app.session));
}

// These values are set with no database opened at all.
TEST(StartupSettings, BeginStartupFixesTheSessionValues) {
    Session s;
    beginStartup(s);
    EXPECT_EQ(s.programCode, QStringLiteral("pvxT8M2"));
    EXPECT_EQ(s.corporationLabel, QStringLiteral("法人名"));
    EXPECT_EQ(s.unitLabel, QStringLiteral("部門区分"));
    EXPECT_EQ(s.newStandardMode, 1);
    EXPECT_EQ(s.maxUnitIndex, 19);
}

// The start-up sequence, as the window (Stored), `batch init` (New) and the batch verbs
// (Existing) run it.
struct StartupFolders {
    test::TempFolders folders;
    // Initialised from `folders`, which is declared first and so constructed first.
    QString appDir = folders.appDir();
    // A fixed today, so the default fiscal-year start is always 2015-04-01.
    QDate today = QDate(2016, 1, 15);

    StartupFolders() { prepareProgramFolder(appDir); }

    StartupRequest request(StartupRequest::Folder folder, const QString& dataPath = QString()) const {
        StartupRequest r;
        r.appDir = appDir;
        r.folder = folder;
        r.dataPath = dataPath;
        r.today = today;
        return r;
    }
    QString storedDataPath() const {
        Database hm;
        hm.open(appDir + QStringLiteral("k9.db"), Database::Kind::Program);
        return readProgramHeader(hm).dataPath;
    }
    // The message startSession raises, empty when it raised nothing.
    QString raised(const StartupRequest& r) const {
        // Only K9Error is caught; any other exception propagates and fails the test.
        Session s;
        try {
            startSession(s, r);
        } catch (const K9Error& e) {
            return e.message();
        }
        return QString();
    }
};

TEST(StartupSequence, NewFolderIsMadeStoredAndOpened) {
    StartupFolders f;
    Session s;
    // New makes the 2015 folder, stores "2015/" in HeadM, and runs Init, which fills 20 BUMON rows
    // and a start of 2015-04-01 for mid-January 2016. No unit is selected (-1).
    const StartupOutcome outcome =
        startSession(s, f.request(StartupRequest::Folder::New, QStringLiteral("2015")));
    ASSERT_TRUE(outcome.started);
    EXPECT_EQ(f.storedDataPath(), QStringLiteral("2015/"));
    EXPECT_EQ(s.dataPath, QStringLiteral("2015/"));
    EXPECT_EQ(s.programCode, QStringLiteral("pvxT8M2"));
    EXPECT_EQ(s.aaa.rowCount(QStringLiteral("BUMON")), 20);
    EXPECT_EQ(s.aaa.scalar(QStringLiteral("SELECT \"会計期首\" FROM \"Head\"")).toString(),
              QStringLiteral("2015-04-01"));
    EXPECT_EQ(s.currentUnit, -1);

    // The batch verbs open the same folder as it is, the stored path unchanged.
    Session verb;
    ASSERT_TRUE(
        startSession(verb, f.request(StartupRequest::Folder::Existing, QStringLiteral("2015"))).started);
    EXPECT_EQ(verb.aaa.rowCount(QStringLiteral("BUMON")), 20);
    EXPECT_EQ(f.storedDataPath(), QStringLiteral("2015/"));
}

TEST(StartupSequence, MissingDataFolder) {
    StartupFolders f;
    const QString folder = QDir(f.appDir).filePath(QStringLiteral("nothere/"));
    // Existing names the missing folder by its absolute path, joined with QDir::filePath, and
    // without any path it asks for --data PATH.
    EXPECT_EQ(f.raised(f.request(StartupRequest::Folder::Existing, QStringLiteral("nothere"))),
              QStringLiteral("データフォルダ「%1」がありません。").arg(folder));
    EXPECT_EQ(f.raised(f.request(StartupRequest::Folder::Existing)),
              QStringLiteral("--data PATH を指定してください。"));

    // The window: no stored path and no dialog ends the start-up; the dialog's choice is opened.
    Session closed;
    // With no stored path and no dialog callback, nothing starts and no data database is opened.
    EXPECT_FALSE(startSession(closed, f.request(StartupRequest::Folder::Stored)).started);
    EXPECT_FALSE(closed.aaa.isOpen());

    StartupRequest asked = f.request(StartupRequest::Folder::Stored);
    int dialogs = 0;
    // The callback runs once, picks and makes 2016/, and startSession then opens and initialises
    // it.
    asked.whenDataPathMissing = [&](Session& s) {
        ++dialogs;
        s.dataPath = QStringLiteral("2016/");
        return QDir().mkpath(s.dataDir());
    };
    Session opened;
    const StartupOutcome outcome = startSession(opened, asked);
    EXPECT_TRUE(outcome.started);
    EXPECT_TRUE(outcome.init.ok()) << outcome.init.message().toStdString();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(opened.aaa.rowCount(QStringLiteral("BUMON")), 20);
}

TEST(StartupSequence, LoginRefusedOpensNoDataFolder) {
    StartupFolders f;
    ASSERT_TRUE(f.raised(f.request(StartupRequest::Folder::New, QStringLiteral("2015"))).isEmpty());
    StartupRequest r = f.request(StartupRequest::Folder::Stored);
    // Returning false stands for a refused login: startup stops with HeadM open and the data
    // folder never opened.
    r.afterProgramOpened = [](Session& s) {
        // The program settings are read before the login.
        EXPECT_EQ(s.dataPath, QStringLiteral("2015/"));
        return false;
    };
    Session s;
    EXPECT_FALSE(startSession(s, r).started);
    EXPECT_TRUE(s.hm.isOpen());
    EXPECT_FALSE(s.aaa.isOpen());
}

TEST(StartupSequence, OlderDataFolderIsBroughtUpToDate) {
    StartupFolders f;
    ASSERT_TRUE(f.raised(f.request(StartupRequest::Folder::New, QStringLiteral("2015"))).isEmpty());
    {
        // BUMON as an older version kept it: no F4.
        Database aaa;
        aaa.open(f.folders.path(QStringLiteral("2015/k9.db")), Database::Kind::Other);
        aaa.exec(QStringLiteral("DROP TABLE \"BUMON\""));
        aaa.exec(QStringLiteral("CREATE TABLE \"BUMON\" (\"code\" INTEGER, \"Bumonmei\" VARCHAR(40), "
                                "\"Path\" VARCHAR(200), \"F1\" INTEGER, \"F2\" INTEGER, \"F3\" INTEGER)"));
        aaa.exec(QStringLiteral(
            "INSERT INTO \"BUMON\" (\"code\", \"Bumonmei\", \"F1\") VALUES (1, '一般会計', 1)"));
    }
    // Both the batch path (Existing) and the window path (Stored) add the missing F4 column and
    // fill BUMON to 20 rows, keeping F1 of the old row as unitKind[1].
    for (const auto folder : {StartupRequest::Folder::Existing, StartupRequest::Folder::Stored}) {
        Session s;
        const StartupOutcome outcome = startSession(s, f.request(folder, QStringLiteral("2015")));
        ASSERT_TRUE(outcome.started);
        EXPECT_TRUE(outcome.init.ok()) << outcome.init.message().toStdString();
        EXPECT_TRUE(s.aaa.hasColumn(QStringLiteral("BUMON"), QStringLiteral("F4")));
        EXPECT_EQ(s.aaa.rowCount(QStringLiteral("BUMON")), 20);
        EXPECT_EQ(s.unitKind[1], 1);
    }
}

TEST(StartupSequence, UnreadableDataFolderIsRefusedWithItsMessage) {
    StartupFolders f;
    ASSERT_TRUE(QDir().mkpath(f.folders.path(QStringLiteral("junk"))));
    {
        QFile junk(f.folders.path(QStringLiteral("junk/k9.db")));
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        // 4096 bytes that are not a database stand where k9.db belongs.
        junk.write(QByteArray(4096, 'x'));
    }
    // A plain file named "blocker" stops any folder from being made under that name.
    QFile blocker(f.folders.path(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    // batch init leaves a file that is no database alone, and the stored path as it was.
    EXPECT_EQ(f.raised(f.request(StartupRequest::Folder::New, QStringLiteral("junk"))),
              notBooksMessage(f.folders.path(QStringLiteral("junk/"))));
    EXPECT_TRUE(f.storedDataPath().isEmpty());
    // A folder that cannot be made (a file stands in its path): Init's check-the-path message,
    // and the stored path is put back.
    const QString blocked = f.raised(f.request(StartupRequest::Folder::New, QStringLiteral("blocker/2015")));
    // The folder cannot be made, so the message starts with the check-the-path text and the stored
    // path is put back to empty.
    EXPECT_TRUE(blocked.startsWith(msg::checkDataPath())) << blocked.toStdString();
    EXPECT_TRUE(f.storedDataPath().isEmpty());

    // The window shows the same message as a warning and goes on.
    {
        Database hm;
        hm.open(f.appDir + QStringLiteral("k9.db"), Database::Kind::Program);
        hm.updateRows(QStringLiteral("HeadM"),
                      {{QStringLiteral("PathName1"), QStringLiteral("blocker/2015/")}}, QString());
    }
    StartupRequest window = f.request(StartupRequest::Folder::Stored);
    // The callback accepts the stored path without making the folder. Startup still counts as
    // started, and the failure shows only in outcome.init with the same message.
    window.whenDataPathMissing = [](Session&) { return true; };
    Session s;
    const StartupOutcome outcome = startSession(s, window);
    EXPECT_TRUE(outcome.started);
    EXPECT_FALSE(outcome.init.ok());
    EXPECT_TRUE(outcome.init.message().startsWith(msg::checkDataPath()));
}

struct CorporationCase {
    const char* name;
    const char* typed;
    CorporationNameButton button;
    bool closes;
    const char* corporationName; // session value afterwards
    const char* stored;          // HeadM.法人名 afterwards
};

// Test names and failures show the case by its name.
void PrintTo(const CorporationCase& c, std::ostream* os) {
    *os << c.name;
}

// Ok drops half- and full-width blanks for the session name but stores the text in HeadM as typed.
// Ok with blanks only, or with nothing, keeps the dialog open and stores nothing. Cancel stores
// the typed text but leaves the session name empty.
const CorporationCase kCorporationCases[] = {
    {"OkTakesTheNameWithoutBlanks", "社団法人　テスト 会", CorporationNameButton::Ok, true,
     "社団法人テスト会", "社団法人　テスト 会"},
    {"OkWithBlanksOnlyStaysOpen", "　 ", CorporationNameButton::Ok, false, "", ""},
    {"OkWithNothingStaysOpen", "", CorporationNameButton::Ok, false, "", ""},
    {"CancelStoresTheTextAsTyped", "財団法人○○会", CorporationNameButton::Cancel, true, "", "財団法人○○会"},
};

class CorporationNameTest : public ::testing::TestWithParam<CorporationCase> {};

TEST_P(CorporationNameTest, RegistersTheName) {
    const CorporationCase& c = GetParam();
    test::AppFolder app;
    // The return value tells whether the dialog closes.
    EXPECT_EQ(registerCorporationName(app.session, QString::fromUtf8(c.typed), c.button), c.closes);
    EXPECT_EQ(app.session.corporationName, QString::fromUtf8(c.corporationName));
    EXPECT_EQ(app.session.hm.scalar(QStringLiteral("SELECT \"法人名\" FROM \"HeadM\"")).toString(),
              QString::fromUtf8(c.stored));
}

INSTANTIATE_TEST_SUITE_P(Buttons, CorporationNameTest, ::testing::ValuesIn(kCorporationCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace k9
