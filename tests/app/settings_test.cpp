// SPDX-License-Identifier: GPL-3.0-or-later
// 初期設定１: what the screen shows on opening, what closing it stores in the year's Head,
// HeadM, Regist row 400 and the work Head (whose period becomes the whole fiscal year), the
// refusal of impossible dates and unusable passwords with nothing stored, passwords stored
// as hashes only when typed, and the access-code switch.
#include "app/accesscodes.h"
#include "app/login.h"
#include "app/settings.h"
#include "appfixture.h"

#include <gtest/gtest.h>

namespace k9 {
namespace {

// Runs Init first; the helpers read one value from the program database (hm), the year's data
// (aaa) or the work database (www).
struct SettingsFolder : test::AppFolder {
    SettingsFolder() { init(); }
    QVariant hm(const char* sql) { return session.hm.scalar(QString::fromUtf8(sql)); }
    QVariant aaa(const char* sql) { return session.aaa.scalar(QString::fromUtf8(sql)); }
    QVariant www(const char* sql) { return session.www.scalar(QString::fromUtf8(sql)); }
};

// A complete valid input. Only three of the five seals are filled, so the last two must be stored
// as NULL.
CorporationSettings edited() {
    CorporationSettings s;
    s.fiscalYearStart = QStringLiteral("2016/04/01");
    s.seals = {QStringLiteral("理事長"), QStringLiteral("常務"), QStringLiteral("事務局長"), QString(),
               QString()};
    s.corporationName = QStringLiteral("社団法人みどり会");
    s.userPassword = QStringLiteral("0123");
    s.viewOnlyPassword = QStringLiteral("98765");
    s.datePrintStyle = 0;
    s.taxMethod = 1;
    s.cashEntryButton = 1;
    return s;
}

// Passwords are stored, yet the loaded settings carry empty password fields.
TEST(SettingsLoad, ShowsTheStoredValuesButNoPassword) {
    SettingsFolder f;
    writePasswords(f.session.hm, QStringLiteral("1234"), QStringLiteral("54321"));
    f.setHeadM("法人名", QStringLiteral("財団法人○○会"));
    const CorporationSettings s = loadSettings(f.session);
    EXPECT_TRUE(s.userPassword.isEmpty());
    EXPECT_TRUE(s.viewOnlyPassword.isEmpty());
    EXPECT_EQ(s.fiscalYearStart, "2015/04/01"); // Init's default for a start in January 2016
    EXPECT_EQ(s.datePrintStyle, 1);
    EXPECT_EQ(s.corporationName, QStringLiteral("財団法人○○会"));
    EXPECT_EQ(s.cashEntryButton, 0);
}

// Password fields left empty keep the stored passwords; a typed one replaces its own.
TEST(SettingsSave, OnlyTypedPasswordsAreReplaced) {
    SettingsFolder f;
    writePasswords(f.session.hm, QStringLiteral("1234"), QStringLiteral("54321"));
    // Saving the loaded settings unchanged, with both password fields empty, keeps both passwords
    // working.
    CorporationSettings s = loadSettings(f.session);
    saveSettings(f.session, s);
    LoginData d = readLoginData(f.session);
    EXPECT_EQ(checkLogin(d, QStringLiteral("1234")), LoginOutcome::User);
    EXPECT_EQ(checkLogin(d, QStringLiteral("54321")), LoginOutcome::ViewOnly);

    // "777" is padded to five digits, so "00777" logs in view-only, the old 54321 is refused, and
    // the user password is untouched.
    s.viewOnlyPassword = QStringLiteral("777");
    saveSettings(f.session, s);
    d = readLoginData(f.session);
    EXPECT_EQ(checkLogin(d, QStringLiteral("1234")), LoginOutcome::User);
    EXPECT_EQ(checkLogin(d, QStringLiteral("00777")), LoginOutcome::ViewOnly);
    EXPECT_EQ(checkLogin(d, QStringLiteral("54321")), LoginOutcome::Refused);
}

TEST(SettingsSave, StoresEveryFolderAndResetsThePeriodToTheFiscalYear) {
    SettingsFolder f;
    f.setHeadM("郵便番号", QStringLiteral("100-0001"));
    f.setHeadM("住所", QStringLiteral("東京都千代田区千代田１－１"));
    f.setHeadM("電話", QStringLiteral("03-0000-0000"));
    // Values placed beforehand: the address in HeadM, the representative in the year's Head, and a
    // June period in the work Head. Saving must carry or reset each of them.
    f.session.aaa.updateRows("Head", {{"代表者", QStringLiteral("山田太郎")}}, QString());
    f.session.www.insertRow("Head", {{"自期日", QDate(2015, 6, 1)}, {"至期日", QDate(2015, 6, 30)}});
    ASSERT_FALSE(f.hm("SELECT 1 FROM Regist WHERE ID = 400").isValid());

    saveSettings(f.session, edited());

    // In SQLite a NULL operand makes the whole || chain NULL, so this concatenation only works for
    // columns that are filled; the empty 職印４ is checked on its own.
    EXPECT_EQ(f.aaa("SELECT 会計期首 || '|' || 職印１ || '|' || 職印３ || '|' || PM2 || '|' || PM3 FROM Head")
                  .toString(),
              "2016-04-01|理事長|事務局長|0|1");
    EXPECT_FALSE(f.aaa("SELECT 職印４ FROM Head").isValid());
    EXPECT_EQ(f.hm("SELECT 法人名 FROM HeadM").toString(), "社団法人みどり会");
    // The passwords are stored as hashes only: 0123 as typed, the view-only one as 98765.
    EXPECT_FALSE(f.hm("SELECT PM5 FROM HeadM").isValid());
    EXPECT_FALSE(f.hm("SELECT PM4 FROM HeadM").isValid());
    const LoginData login = readLoginData(f.session);
    EXPECT_EQ(checkLogin(login, QStringLiteral("0123")), LoginOutcome::User);
    EXPECT_EQ(checkLogin(login, QStringLiteral("98765")), LoginOutcome::ViewOnly);
    // Saving creates Regist row 400 with P1 taken from cashEntryButton.
    EXPECT_EQ(f.hm("SELECT P1 FROM Regist WHERE ID = 400").toInt(), 1);
    // The work Head keeps one row, and its period becomes the whole fiscal year: a start of
    // 2016-04-01 gives 2016-04-01 to 2017-03-31, replacing the June dates. The address comes from
    // HeadM.
    EXPECT_EQ(f.www("SELECT count(*) FROM Head").toInt(), 1);
    EXPECT_EQ(f.www("SELECT 会計期首 || '|' || 自期日 || '|' || 至期日 FROM Head").toString(),
              "2016-04-01|2016-04-01|2017-03-31");
    EXPECT_EQ(f.www("SELECT 郵便番号 || '|' || 住所 || '|' || 電話 FROM Head").toString(),
              "100-0001|東京都千代田区千代田１－１|03-0000-0000");

    // The session takes the saved values at once, with no reload needed.
    EXPECT_EQ(f.session.voucherNumbering, 1);
    EXPECT_EQ(f.session.datePrintStyle, 0);
    EXPECT_EQ(f.session.taxMethod, 1);
    EXPECT_EQ(f.session.representativeName, "山田太郎");
    EXPECT_EQ(f.session.corporationName, "社団法人みどり会");

    CorporationSettings again = edited();
    again.cashEntryButton = 0;
    saveSettings(f.session, again);
    // A second save updates row 400 in place: one row, P1 now 0.
    EXPECT_EQ(f.hm("SELECT count(*) || '|' || P1 FROM Regist WHERE ID = 400").toString(), "1|0");
    CorporationSettings shown = again;
    shown.userPassword.clear(); // hashes are never shown
    shown.viewOnlyPassword.clear();
    // Loading returns exactly what was saved, apart from the passwords.
    EXPECT_EQ(loadSettings(f.session), shown);
}

TEST(SettingsSave, RefusesImpossibleDatesAndUnusablePasswordsStoringNothing) {
    const struct {
        const char* date;
        const char* user;
        const char* view;
        SettingsField field;
    } cases[] = {
        {"2016/02/30", "1234", "12345", SettingsField::FiscalYearStart},
        {"2015/13/01", "1234", "12345", SettingsField::FiscalYearStart},
        {"2016年4月1日", "1234", "12345", SettingsField::FiscalYearStart},
        {"", "1234", "12345", SettingsField::FiscalYearStart},
        {"2016/04/01", "12a", "12345", SettingsField::UserPassword},
        {"2016/04/01", "パスワード", "12345", SettingsField::UserPassword},
        {"2016/04/01", "x23456789012345678901234567890123", "12345", SettingsField::UserPassword},
        {"2016/04/01", "1234", "a b c", SettingsField::ViewOnlyPassword},
        {"2016/04/01", "1234", "x-1", SettingsField::ViewOnlyPassword},
    };
    // Each case uses a fresh folder. The bad field is named by SettingsInputError along with a
    // message, and afterwards Init's values stand: 会計期首 2015-04-01, PM5 0, no hash and no Regist
    // row 400.
    for (const auto& c : cases) {
        SettingsFolder f;
        CorporationSettings s = edited();
        s.fiscalYearStart = QString::fromUtf8(c.date);
        s.userPassword = QString::fromUtf8(c.user);
        s.viewOnlyPassword = QString::fromUtf8(c.view);
        try {
            saveSettings(f.session, s);
            // Reached only if nothing was thrown; the stored-nothing checks below still run for
            // the case.
            ADD_FAILURE() << "accepted " << c.date << " " << c.user << " " << c.view;
        } catch (const SettingsInputError& e) {
            EXPECT_EQ(e.field(), c.field) << c.date << " " << c.user << " " << c.view;
            EXPECT_FALSE(e.message().isEmpty());
        }
        EXPECT_EQ(f.aaa("SELECT 会計期首 FROM Head").toString(), "2015-04-01");
        EXPECT_EQ(f.hm("SELECT PM5 FROM HeadM").toInt(), 0);
        EXPECT_FALSE(f.hm("SELECT UserPassHash FROM HeadM").isValid());
        EXPECT_FALSE(f.hm("SELECT 1 FROM Regist WHERE ID = 400").isValid());
    }
}

TEST(SettingsSave, AStoreFailureRollsBackEveryFolder) {
    SettingsFolder f;
    // The trigger aborts the insert into Regist, so saveSettings fails partway; the test checks
    // that no earlier write survives.
    f.session.hm.exec(
        "CREATE TRIGGER stop BEFORE INSERT ON Regist BEGIN SELECT RAISE(ABORT, '設定を保存できません'); END");
    // Every database is back to its Init values and none is left inside a transaction.
    EXPECT_THROW(saveSettings(f.session, edited()), StoreError);
    EXPECT_EQ(f.aaa("SELECT 会計期首 FROM Head").toString(), "2015-04-01");
    EXPECT_FALSE(f.aaa("SELECT 職印１ FROM Head").isValid());
    EXPECT_EQ(f.hm("SELECT PM5 FROM HeadM").toInt(), 0);
    EXPECT_EQ(f.www("SELECT count(*) FROM Head").toInt(), 0);
    EXPECT_FALSE(f.session.aaa.inTransaction());
    EXPECT_FALSE(f.session.hm.inTransaction());
    EXPECT_FALSE(f.session.www.inTransaction());
}

// Dates may use slashes or dashes, single-digit months and days, full-width digits and outer
// blanks. Missing days (2015/02/29, 2016/04/31) and two-digit years are refused, while the leap
// day 2016/02/29 passes.
TEST(SettingsDate, ReadsTypedDatesAndRefusesMissingDays) {
    const struct {
        const char* typed;
        QDate date;
    } cases[] = {{"2016/04/01", QDate(2016, 4, 1)},
                 {"2016/4/1", QDate(2016, 4, 1)},
                 {"2016-04-01", QDate(2016, 4, 1)},
                 {"２０１６／０４／０１", QDate(2016, 4, 1)},
                 {" 2016/02/29 ", QDate(2016, 2, 29)},
                 {"2015/02/29", QDate()},
                 {"2016/04/31", QDate()},
                 {"16/04/01", QDate()}};
    for (const auto& c : cases) {
        auto d = parseTypedDate(QString::fromUtf8(c.typed));
        // value_or(QDate()) turns a refusal into a null QDate, so one comparison covers both
        // outcomes.
        EXPECT_EQ(d.value_or(QDate()), c.date) << c.typed;
    }
}

TEST(AccessCodes, TheSwitchIsStoredAndBecomesTheRightsMode) {
    SettingsFolder f;
    // A new folder reads mode 0. Saving 1 and then 0 shows that each value is stored and also
    // copied into session.rightsMode.
    EXPECT_EQ(loadRightsMode(f.session.hm), 0);
    for (int mode : {1, 0}) {
        saveRightsMode(f.session, mode);
        EXPECT_EQ(loadRightsMode(f.session.hm), mode);
        EXPECT_EQ(f.session.rightsMode, mode);
    }
}

} // namespace
} // namespace k9
