// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/login.h"

#include "app/passwordhash.h"
#include "store/database.h"
#include "store/errors.h"
#include "store/session.h"

namespace k9 {
namespace {

const QString kHeadM = QStringLiteral("HeadM");
const QString kUserHash = QStringLiteral("UserPassHash");
const QString kViewOnlyHash = QStringLiteral("ViewPassHash");
const QString kUserLegacy = QStringLiteral("PM5");
const QString kViewOnlyLegacy = QStringLiteral("PM4");

QString digits(long long value, int width) {
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// Full-width ASCII (Ａ, １, ＃ …) and the ideographic space as their half-width forms.
QString halfWidth(const QString& text) {
    QString s = text;
    for (QChar& c : s) {
        const char16_t u = c.unicode();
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
    return !s.isEmpty();
}

} // namespace

bool StoredPassword::matches(const QString& typed) const {
    if (typed.isEmpty())
        return false;
    return isLegacy() ? typed == legacy : verifyPassword(typed, hash);
}

StoredPasswords readPasswords(Database& hm) {
    const bool hashed = hm.hasColumn(kHeadM, kUserHash) && hm.hasColumn(kHeadM, kViewOnlyHash);
    const QString sql = hashed
                            ? QStringLiteral("SELECT \"PM5\", \"PM4\", \"UserPassHash\", \"ViewPassHash\" "
                                             "FROM \"HeadM\" ORDER BY rowid LIMIT 1")
                            : QStringLiteral("SELECT \"PM5\", \"PM4\" FROM \"HeadM\" ORDER BY rowid LIMIT 1");
    long long user = 0;
    long long viewOnly = 0;
    StoredPasswords p;
    auto st = hm.prepare(sql);
    if (st.step()) {
        user = st.integer(0);
        viewOnly = st.integer(1);
        if (hashed) {
            p.user.hash = st.isNull(2) ? QString() : st.text(2).trimmed();
            p.viewOnly.hash = st.isNull(3) ? QString() : st.text(3).trimmed();
        }
    }
    if (p.user.isLegacy())
        p.user.legacy =
            user == 0 ? QString::fromLatin1(kDefaultUserPassword) : digits(user, kUserPasswordDigits);
    if (p.viewOnly.isLegacy())
        p.viewOnly.legacy = digits(viewOnly, kViewOnlyPasswordDigits);
    return p;
}

void writePasswords(Database& hm, const std::optional<QString>& user,
                    const std::optional<QString>& viewOnly) {
    std::vector<std::pair<QString, QVariant>> values;
    // The hashes are made before the transaction: each takes a noticeable moment.
    if (user) {
        values.emplace_back(kUserHash, hashPassword(*user));
        values.emplace_back(kUserLegacy, QVariant());
    }
    if (viewOnly) {
        values.emplace_back(kViewOnlyHash, hashPassword(*viewOnly));
        values.emplace_back(kViewOnlyLegacy, QVariant());
    }
    if (values.empty())
        return;
    Database::Exemption passwords(hm);
    Transaction tx(hm);
    if (hm.rowCount(kHeadM) == 0)
        hm.insertRow(kHeadM, values);
    else
        hm.updateRows(kHeadM, values, QStringLiteral("rowid = (SELECT MIN(rowid) FROM \"HeadM\")"));
    tx.commit();
}

std::optional<QString> normalizePassword(const QString& typed, int habitDigits) {
    QString s = halfWidth(typed).trimmed();
    if (s.isEmpty() || s.size() > kMaxPasswordLength)
        return std::nullopt;
    for (QChar c : s)
        if (c.unicode() < 0x21 || c.unicode() > 0x7E)
            return std::nullopt;
    if (allDigits(s)) {
        if (s.size() < habitDigits)
            s = QString(habitDigits - s.size(), QLatin1Char('0')) + s;
        return s;
    }
    if (s.size() < kMinPasswordLength)
        return std::nullopt;
    return s;
}

QString loginText(const QString& typed) {
    return halfWidth(typed).trimmed();
}

LoginData readLoginData(Session& session) {
    LoginData d;
    d.passwords = readPasswords(session.hm);
    auto st = session.hm.prepare(
        QStringLiteral("SELECT \"法人名\", \"代表者\" FROM \"HeadM\" ORDER BY rowid LIMIT 1"));
    if (st.step()) {
        d.corporationName = st.isNull(0) ? QString() : st.text(0);
        d.representativeName = st.isNull(1) ? QString() : st.text(1);
    }
    return d;
}

LoginOutcome checkLogin(const LoginData& stored, const QString& typed) {
    const QString text = loginText(typed);
    if (text.isEmpty())
        return LoginOutcome::Refused;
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
    if (p.user.isLegacy() || p.viewOnly.isLegacy())
        writePasswords(session.hm, p.user.isLegacy() ? std::optional<QString>(p.user.legacy) : std::nullopt,
                       p.viewOnly.isLegacy() ? std::optional<QString>(p.viewOnly.legacy) : std::nullopt);
    session.loginPassword = loginText(typed);
    session.setViewOnly(outcome == LoginOutcome::ViewOnly);
    session.corporationName = stored.corporationName;
    session.representativeName = stored.representativeName;
    return true;
}

void resetUserPassword(Database& hm, const QString& password) {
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
