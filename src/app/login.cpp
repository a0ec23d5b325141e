// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/login.h"

#include "app/passwordhash.h"
#include "store/database.h"
#include "store/errors.h"
#include "store/programheader.h"
#include "store/session.h"

namespace k9 {
namespace {

// Pads to at least `width` digits with leading zeros without cutting longer values. For example,
// 123 at width 4 gives "0123", and 12345 at width 4 stays "12345".
QString digits(long long value, int width) {
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// Full-width ASCII (Ａ, １, ＃ …) and the ideographic space as their half-width forms.
QString halfWidth(const QString& text) {
    QString s = text;
    for (QChar& c : s) {
        const char16_t u = c.unicode();
        // Full-width forms sit at a fixed offset from ASCII. For example, U+FF21 (Ａ) minus 0xFF01
        // plus 0x21 gives 0x41, which is A.
        if (u >= 0xFF01 && u <= 0xFF5E)
            c = QChar(static_cast<char16_t>(u - 0xFF01 + 0x21));
        else if (u == 0x3000)
            c = QLatin1Char(' ');
    }
    return s;
}

bool allDigits(const QString& s) {
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    // An empty text passes the loop without a mismatch, so emptiness is rejected separately.
    return !s.isEmpty();
}

// The passwords of the record: the hashes, or the numbers older folders kept.
StoredPasswords passwordsOf(const ProgramHeader& h) {
    // A missing legacy column reads as 0.
    const long long user = h.legacyUserPassword.value_or(0);
    const long long viewOnly = h.legacyViewOnlyPassword.value_or(0);
    StoredPasswords p;
    p.user.hash = h.userPasswordHash;
    p.viewOnly.hash = h.viewOnlyPasswordHash;
    // A password counts as legacy only while its hash is empty. A user value of 0 becomes the
    // factory default "5807", while a view-only 0 becomes "00000".
    if (p.user.isLegacy())
        p.user.legacy =
            user == 0 ? QString::fromLatin1(kDefaultUserPassword) : digits(user, kUserPasswordDigits);
    if (p.viewOnly.isLegacy())
        p.viewOnly.legacy = digits(viewOnly, kViewOnlyPasswordDigits);
    return p;
}

} // namespace

bool StoredPassword::matches(const QString& typed) const {
    // An empty text never matches, even a legacy value that is itself empty.
    if (typed.isEmpty())
        return false;
    return isLegacy() ? typed == legacy : verifyPassword(typed, hash);
}

StoredPasswords readPasswords(Database& hm) {
    return passwordsOf(readProgramHeader(hm));
}

void writePasswords(Database& hm, const std::optional<QString>& user,
                    const std::optional<QString>& viewOnly) {
    // With nothing to write, no hash is made and the record is left untouched.
    if (!user && !viewOnly)
        return;
    // The hashes are made before the transaction: each takes a noticeable moment.
    const QString userHash = user ? hashPassword(*user) : QString();
    const QString viewOnlyHash = viewOnly ? hashPassword(*viewOnly) : QString();
    // The exemption covers the whole update, so a view-only session can still upgrade its legacy
    // values.
    Database::Exemption passwords(hm);
    updateProgramHeader(hm, [&](ProgramHeader& h) {
        if (user) {
            h.userPasswordHash = userHash;
            // Clearing the legacy column leaves only the hash, so the plain number is no longer
            // stored.
            h.legacyUserPassword.reset();
        }
        if (viewOnly) {
            h.viewOnlyPasswordHash = viewOnlyHash;
            h.legacyViewOnlyPassword.reset();
        }
    });
}

std::optional<QString> normalizePassword(const QString& typed, int habitDigits) {
    // The text is converted before trimming, so an ideographic space at either end is trimmed too.
    QString s = halfWidth(typed).trimmed();
    if (s.isEmpty() || s.size() > kMaxPasswordLength)
        return std::nullopt;
    // Only printable ASCII from 0x21 to 0x7E passes, so a space inside the password refuses it.
    for (QChar c : s)
        if (c.unicode() < 0x21 || c.unicode() > 0x7E)
            return std::nullopt;
    // Numeric passwords are exempt from the minimum length and are only padded. For example, typed
    // "７" becomes "0007" as a user password. A longer numeric text is kept as it is.
    if (allDigits(s)) {
        if (s.size() < habitDigits)
            s = QString(habitDigits - s.size(), QLatin1Char('0')) + s;
        return s;
    }
    // A non-numeric text such as "ab1" (3 characters) is refused.
    if (s.size() < kMinPasswordLength)
        return std::nullopt;
    return s;
}

QString loginText(const QString& typed) {
    // Unlike normalizePassword, there is no padding and no character check, so a stored "0123"
    // must be typed in full.
    return halfWidth(typed).trimmed();
}

LoginData readLoginData(Session& session) {
    LoginData d;
    const ProgramHeader h = readProgramHeader(session.hm);
    d.passwords = passwordsOf(h);
    d.corporationName = h.corporationName;
    d.representativeName = h.representative;
    return d;
}

LoginOutcome checkLogin(const LoginData& stored, const QString& typed) {
    const QString text = loginText(typed);
    if (text.isEmpty())
        return LoginOutcome::Refused;
    // The user password is tried first, so a text that equals both passwords logs in as the user.
    if (stored.passwords.user.matches(text))
        return LoginOutcome::User;
    if (stored.passwords.viewOnly.matches(text))
        return LoginOutcome::ViewOnly;
    return LoginOutcome::Refused;
}

bool applyLogin(Session& session, const LoginData& stored, const QString& typed) {
    const LoginOutcome outcome = checkLogin(stored, typed);
    if (outcome == LoginOutcome::Refused)
        return false;
    // The legacy integers are the passwords themselves: once a login has been accepted they
    // are replaced by their hashes, so HeadM no longer holds a password that can be read back.
    const StoredPasswords& p = stored.passwords;
    // Both legacy values are upgraded, whichever one matched. Their padded forms are what gets
    // hashed, so the same typed texts still match afterwards. A write failure throws before any
    // session field below is set.
    if (p.user.isLegacy() || p.viewOnly.isLegacy())
        writePasswords(session.hm, p.user.isLegacy() ? std::optional<QString>(p.user.legacy) : std::nullopt,
                       p.viewOnly.isLegacy() ? std::optional<QString>(p.viewOnly.legacy) : std::nullopt);
    // The normalised text is kept, not the raw input.
    session.loginPassword = loginText(typed);
    session.setViewOnly(outcome == LoginOutcome::ViewOnly);
    session.corporationName = stored.corporationName;
    session.representativeName = stored.representativeName;
    return true;
}

void resetUserPassword(Database& hm, const QString& password) {
    // A blank text means the factory default. Otherwise the untrimmed text goes on, because
    // normalizePassword trims it.
    const QString typed = password.trimmed().isEmpty() ? QString::fromLatin1(kDefaultUserPassword) : password;
    const std::optional<QString> normalized = normalizePassword(typed, kUserPasswordDigits);
    if (!normalized)
        throw K9Error(passwordRuleText());
    writePasswords(hm, normalized, std::nullopt);
}

QString passwordRuleText() {
    return QStringLiteral("パスワードは数字、または%1～%2文字の半角英数字・記号で指定してください。")
        .arg(kMinPasswordLength)
        .arg(kMaxPasswordLength);
}

} // namespace k9
