// SPDX-License-Identifier: GPL-3.0-or-later
// The user-password login: the factory default, the legacy integers of HeadM with their
// leading zeros and their one-time replacement by salted hashes, hashed and longer
// passwords, the view-only password and its write protection, refusals (the former service
// code included), the normalisation of typed passwords and the batch recovery.
#include "app/login.h"
#include "app/passwordhash.h"
#include "appfixture.h"
#include "store/errors.h"

#include <gtest/gtest.h>
#include <ostream>

namespace k9 {
namespace {

struct LoginCase {
    const char* name;
    // Zero here stands for a password never changed: the cases show 5807 accepted as the user
    // password and "0000" refused while it is zero.
    int storedUser;     // HeadM.PM5 (legacy)
    int storedViewOnly; // HeadM.PM4 (legacy)
    const char* typed;
    LoginOutcome expected;
};

// Test names and failures show the case by its name.
void PrintTo(const LoginCase& c, std::ostream* os) {
    *os << c.name;
}

// Legacy integers are compared as zero-padded text, the user password to four digits and the
// view-only one to five, so stored 123 accepts "0123" but refuses "123", and stored 42 accepts
// "00042". Full-width digits are read as their ASCII digits before the comparison.
const LoginCase kLegacyCases[] = {
    {"FactoryDefaultWhileStoredZero", 0, 0, "5807", LoginOutcome::User},
    {"StoredZeroIsNotTypedAsZeros", 0, 12345, "0000", LoginOutcome::Refused},
    {"StoredPassword", 1234, 0, "1234", LoginOutcome::User},
    {"FullWidthDigitsReadAsDigits", 1234, 0, "１２３４", LoginOutcome::User},
    {"DefaultRefusedOnceChanged", 1234, 0, "5807", LoginOutcome::Refused},
    {"StoredPasswordWithLeadingZero", 123, 0, "0123", LoginOutcome::User},
    {"LeadingZeroRequired", 123, 0, "123", LoginOutcome::Refused},
    {"FormerServiceCodeRefused", 1234, 0, "7319", LoginOutcome::Refused},
    {"FormerServiceCodeRefusedWithDefault", 0, 0, "7319", LoginOutcome::Refused},
    {"ViewOnlyPassword", 1234, 54321, "54321", LoginOutcome::ViewOnly},
    {"ViewOnlyPasswordWithLeadingZeros", 1234, 42, "00042", LoginOutcome::ViewOnly},
    {"WrongPassword", 1234, 54321, "9999", LoginOutcome::Refused},
    {"EmptyText", 1234, 54321, "", LoginOutcome::Refused},
};

// Reads one column of the single HeadM row, quoting the name so Japanese column names work; the
// tests take an invalid QVariant to mean the column is NULL, which is how a cleared legacy integer
// is told apart from a stored one.
QVariant headM(test::AppFolder& app, const char* column) {
    return app.session.hm.scalar(QStringLiteral("SELECT \"%1\" FROM \"HeadM\"").arg(QLatin1String(column)));
}

// Carries no state: each run builds its own AppFolder from GetParam().
class LegacyLoginTest : public ::testing::TestWithParam<LoginCase> {};

// A program folder of before keeps the passwords as integers: the login accepts them as it
// always did, and the first accepted login replaces both by hashes, after which the same
// texts are accepted through the hashes.
TEST_P(LegacyLoginTest, OutcomeSessionValuesAndOneTimeUpgrade) {
    const LoginCase& c = GetParam();
    test::AppFolder app;
    // Both integers and the corporation name are written before reading, so an accepted login can
    // be seen copying the name into the session.
    app.setHeadM("PM5", c.storedUser);
    app.setHeadM("PM4", c.storedViewOnly);
    app.setHeadM("法人名", QStringLiteral("社団法人テスト会"));
    const QString typed = QString::fromUtf8(c.typed);

    // The ASSERT makes sure the case really starts from the integer form; otherwise the upgrade
    // checks below would test nothing.
    const LoginData stored = readLoginData(app.session);
    ASSERT_TRUE(stored.passwords.user.isLegacy());
    // checkLogin only compares; applyLogin on the same data must reach the same verdict, and it is
    // also the step that writes.
    EXPECT_EQ(checkLogin(stored, typed), c.expected);

    const bool accepted = applyLogin(app.session, stored, typed);
    EXPECT_EQ(accepted, c.expected != LoginOutcome::Refused);
    // viewOnly is set to 1 only for a view-only outcome; a user login and a refusal both leave 0.
    EXPECT_EQ(app.session.viewOnly, c.expected == LoginOutcome::ViewOnly ? 1 : 0);
    // On refusal the session stays blank and HeadM keeps its integer with no hash written, so a
    // wrong password cannot trigger the upgrade.
    if (!accepted) {
        EXPECT_TRUE(app.session.loginPassword.isEmpty());
        EXPECT_TRUE(app.session.corporationName.isEmpty());
        // A refused login changes nothing.
        EXPECT_EQ(headM(app, "PM5").toInt(), c.storedUser);
        EXPECT_FALSE(headM(app, "UserPassHash").isValid());
        return;
    }
    // Compared with loginText(typed) rather than the raw text, so the full-width case needs no
    // expectation of its own.
    EXPECT_EQ(app.session.loginPassword, loginText(typed));
    EXPECT_EQ(app.session.corporationName, QStringLiteral("社団法人テスト会"));

    // Both integers are cleared even when only the user password was typed; the view-only one is
    // hashed in the same step, as the re-read below shows.
    EXPECT_FALSE(headM(app, "PM5").isValid());
    EXPECT_FALSE(headM(app, "PM4").isValid());
    const QString userHash = headM(app, "UserPassHash").toString();
    // The stored value must carry the pbkdf2-sha256$ prefix; the hash is printed when it does not.
    EXPECT_TRUE(userHash.startsWith(QStringLiteral("pbkdf2-sha256$"))) << userHash.toStdString();
    // The padded legacy text, for example "1234", must not appear in plain inside the hash.
    EXPECT_FALSE(userHash.contains(stored.passwords.user.legacy));

    // A second read after the upgrade: both passwords are now hashes, the same typing gives the
    // same outcome, and the legacy text read before the upgrade still logs in as the user.
    const LoginData again = readLoginData(app.session);
    EXPECT_FALSE(again.passwords.user.isLegacy());
    EXPECT_FALSE(again.passwords.viewOnly.isLegacy());
    EXPECT_EQ(checkLogin(again, typed), c.expected);
    EXPECT_EQ(checkLogin(again, stored.passwords.user.legacy), LoginOutcome::User);
}

// The name lambda turns each case into the test name, for example
// Passwords/LegacyLoginTest.OutcomeSessionValuesAndOneTimeUpgrade/StoredPassword.
INSTANTIATE_TEST_SUITE_P(Passwords, LegacyLoginTest, ::testing::ValuesIn(kLegacyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Shows the padding widths directly: 7 becomes "0007" (four digits) and 12 becomes "00012" (five
// digits).
TEST(LoginData, LegacyPasswordsAreComparedWithLeadingZeros) {
    test::AppFolder app;
    app.setHeadM("PM5", 7);
    app.setHeadM("PM4", 12);
    const LoginData d = readLoginData(app.session);
    EXPECT_EQ(d.passwords.user.legacy, QStringLiteral("0007"));
    EXPECT_EQ(d.passwords.viewOnly.legacy, QStringLiteral("00012"));
}

// Hashed passwords: longer texts, letters and signs, case kept; the four-digit habit works.
TEST(HashedLogin, LongerPasswordsAndTheNumericHabit) {
    test::AppFolder app;
    // writePasswords stores hashes straight away, so this folder never holds legacy integers.
    writePasswords(app.session.hm, QStringLiteral("Kaikei-2016!"), QStringLiteral("00042"));
    const LoginData stored = readLoginData(app.session);
    // Hashed passwords keep letter case ("kaikei" is refused) and need the whole text (no "!" is
    // refused). The full-width form is accepted. "00042" is accepted while "42" is refused. Both
    // 5807 and 7319 are refused like any other wrong text.
    const struct {
        const char* typed;
        LoginOutcome expected;
    } cases[] = {
        {"Kaikei-2016!", LoginOutcome::User},
        {"Ｋａｉｋｅｉ－２０１６！", LoginOutcome::User},
        {"kaikei-2016!", LoginOutcome::Refused},
        {"Kaikei-2016", LoginOutcome::Refused},
        {"00042", LoginOutcome::ViewOnly},
        {"42", LoginOutcome::Refused},
        {"5807", LoginOutcome::Refused},
        {"7319", LoginOutcome::Refused},
        {"", LoginOutcome::Refused},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkLogin(stored, QString::fromUtf8(c.typed)), c.expected) << c.typed;
}

TEST(HashedLogin, EachHashHasItsOwnSaltAndATamperedHashMatchesNothing) {
    // Two hashes of the same text differ, so each one carries its own salt, yet both verify the
    // text.
    const QString a = hashPassword(QStringLiteral("5807"));
    const QString b = hashPassword(QStringLiteral("5807"));
    EXPECT_NE(a, b);
    EXPECT_TRUE(verifyPassword(QStringLiteral("5807"), a));
    EXPECT_TRUE(verifyPassword(QStringLiteral("5807"), b));
    EXPECT_FALSE(verifyPassword(QStringLiteral("5808"), a));
    // Changes the third-last character to a different one, whichever it was, so the tampered
    // string always differs from the original.
    QString tampered = a;
    tampered[tampered.size() - 3] =
        tampered[tampered.size() - 3] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    EXPECT_FALSE(verifyPassword(QStringLiteral("5807"), tampered));
    // Stored strings that are not usable hashes must never match: an empty one, the plain password
    // itself, a string with the right prefix but made-up fields, and an unknown scheme.
    for (const char* stored : {"", "5807", "pbkdf2-sha256$0$AAAA$AAAA", "md5$1$x$y"})
        EXPECT_FALSE(verifyPassword(QStringLiteral("5807"), QString::fromLatin1(stored))) << stored;
}

// A view-only login may write nothing, yet its first login still replaces the legacy
// integers: the passwords are the program's own bookkeeping, not the user's data.
TEST(ViewOnly, FirstLoginUpgradesThePasswordsAndThenRefusesWrites) {
    test::AppFolder app;
    // Only the view-only integer is set; Init runs before the login so that the data tables exist
    // for the write checks.
    app.setHeadM("PM4", 11111);
    ASSERT_TRUE(app.init().ok());
    ASSERT_TRUE(applyLogin(app.session, readLoginData(app.session), QStringLiteral("11111")));
    ASSERT_EQ(app.session.viewOnly, 1);
    // The legacy integer was cleared and a hash written even though the session is view-only.
    EXPECT_FALSE(headM(app, "PM4").isValid());
    EXPECT_TRUE(headM(app, "ViewPassHash").isValid());

    // The year data (aaa) and the program data (hm) refuse writes with ViewOnlyError, while the
    // work database (www) still takes deletes and inserts.
    EXPECT_THROW(app.session.aaa.run(
                     QStringLiteral("UPDATE \"BUMON\" SET \"Bumonmei\" = '一般会計' WHERE \"code\" = 1")),
                 ViewOnlyError);
    EXPECT_THROW(app.session.hm.run(QStringLiteral("UPDATE \"HeadM\" SET \"PM5\" = 1")), ViewOnlyError);
    EXPECT_NO_THROW(app.session.www.run(QStringLiteral("DELETE FROM \"wdenpyo\"")));
    EXPECT_NO_THROW(app.session.www.insertRow(QStringLiteral("WKTBL0"), {{QStringLiteral("renNo"), 1}}));

    // Init after a view-only login still reads the folder (and may create missing rows).
    InitResult again = app.init();
    EXPECT_TRUE(again.ok()) << again.message().toStdString();
    // Twenty unit names, matching the twenty BUMON rows that Init keeps in a data folder.
    EXPECT_EQ(again.unitNames.size(), 20u);
    EXPECT_THROW(app.session.aaa.run(QStringLiteral("DELETE FROM \"denpyou1\"")), ViewOnlyError);
}

// normalizePassword trims outer blanks, reads full-width characters as ASCII, and pads an
// all-digit text to `digits` places ("7" with 5 gives "00007"). It keeps longer digit runs and
// texts with letters of four or more characters. It refuses a three-character text with a letter,
// non-ASCII letters, inner blanks and empty text. It accepts up to 32 characters: the 31- and
// 32-character cases pass, the 33-character one is refused.
TEST(PasswordText, NormalisedAsTyped) {
    const struct {
        const char* typed;
        int digits;
        const char* expected; // nullptr: refused
    } cases[] = {
        {"1234", 4, "1234"},
        {"123", 4, "0123"},
        {"7", 5, "00007"},
        {"１２３", 4, "0123"},
        {" 5807 ", 4, "5807"},
        {"123456789", 4, "123456789"},
        {"abc1", 4, "abc1"},
        {"Ａｂｃ１", 4, "Abc1"},
        {"ab1", 4, nullptr},
        {"パスワード", 4, nullptr},
        {"ab cd", 4, nullptr},
        {"", 4, nullptr},
        {"x234567890123456789012345678901", 4, "x234567890123456789012345678901"},
        {"x2345678901234567890123456789012", 4, "x2345678901234567890123456789012"},
        {"x23456789012345678901234567890123", 4, nullptr},
    };
    for (const auto& c : cases) {
        // The result is an optional: no value means refused, which a nullptr expected marks.
        const auto got = normalizePassword(QString::fromUtf8(c.typed), c.digits);
        if (!c.expected)
            EXPECT_FALSE(got.has_value()) << c.typed;
        else
            EXPECT_EQ(got.value_or(QStringLiteral("(refused)")), QString::fromUtf8(c.expected)) << c.typed;
    }
}

TEST(ResetPassword, SetsTheUserPasswordAndKeepsTheViewOnlyOne) {
    test::AppFolder app;
    writePasswords(app.session.hm, QStringLiteral("forgotten-1"), QStringLiteral("22222"));
    // An empty text resets the user password to the factory default 5807; the forgotten one is
    // refused and the view-only password is left as it was.
    resetUserPassword(app.session.hm, QString());
    LoginData d = readLoginData(app.session);
    EXPECT_EQ(checkLogin(d, QStringLiteral("5807")), LoginOutcome::User);
    EXPECT_EQ(checkLogin(d, QStringLiteral("forgotten-1")), LoginOutcome::Refused);
    EXPECT_EQ(checkLogin(d, QStringLiteral("22222")), LoginOutcome::ViewOnly);

    resetUserPassword(app.session.hm, QStringLiteral("0042"));
    d = readLoginData(app.session);
    EXPECT_EQ(checkLogin(d, QStringLiteral("0042")), LoginOutcome::User);
    // An unusable text ("ab") throws K9Error and leaves the previous user password "0042" in
    // force.
    EXPECT_THROW(resetUserPassword(app.session.hm, QStringLiteral("ab")), K9Error);
    EXPECT_EQ(checkLogin(readLoginData(app.session), QStringLiteral("0042")), LoginOutcome::User);
}

} // namespace
} // namespace k9
