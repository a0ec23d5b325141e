// SPDX-License-Identifier: GPL-3.0-or-later
// The user-password login of start-up: the user and view-only passwords of HeadM, the
// factory default, how a typed password is compared, and the session values a login sets.
//
// HeadM keeps each password as a salted slow hash (UserPassHash, ViewPassHash; see
// app/passwordhash.h). Program folders of before keep them as plain integers in PM5 and
// PM4; such a legacy value is accepted as it always was, and the first accepted login
// replaces both legacy values by their hashes and clears PM5 and PM4. readPasswords and
// writePasswords are the one place that reads and writes these columns.
#pragma once

#include <QString>
#include <optional>

namespace k9 {

class Database;
struct Session;

// The factory default user password, expected while HeadM holds no user password (PM5 0).
inline constexpr const char* kDefaultUserPassword = "5807";
// The longest password the login and the settings accept.
inline constexpr int kMaxPasswordLength = 32;
// Non-numeric passwords have at least this many characters.
inline constexpr int kMinPasswordLength = 4;
// The length a short numeric password is padded to with leading zeros, as the former
// integers were shown: four digits for the user password, five for the view-only one.
inline constexpr int kUserPasswordDigits = 4;
inline constexpr int kViewOnlyPasswordDigits = 5;

// One stored password.
struct StoredPassword {
    QString hash;   // the salted hash; empty while only a legacy integer is stored
    QString legacy; // the legacy integer as typed at login ("0123"; "5807" for PM5 0)

    bool isLegacy() const { return hash.isEmpty(); }
    // True when `typed` is this password.
    bool matches(const QString& typed) const;
};

struct StoredPasswords {
    StoredPassword user;     // UserPassHash, or PM5 as four digits with leading zeros
    StoredPassword viewOnly; // ViewPassHash, or PM4 as five digits with leading zeros
};

// Reads both passwords of the first HeadM row; a missing row reads as the legacy zeros.
StoredPasswords readPasswords(Database& hm);

// Stores new passwords as hashes in the first HeadM row (nullopt leaves one unchanged) and
// clears the legacy column of each password written. The texts are stored as given: pass
// them through normalizePassword first. Runs under the store's exemption from the view-only
// write protection, because the login of a view-only user upgrades legacy values. Raises
// StoreError on failure, with nothing changed.
void writePasswords(Database& hm, const std::optional<QString>& user, const std::optional<QString>& viewOnly);

// A password as typed into a settings field or given to the batch recovery: full-width
// letters, digits and signs read as half-width; a numeric text shorter than `habitDigits`
// gets leading zeros (typed 123, the user password is 0123, as before). nullopt when the text
// holds anything but half-width letters, digits and signs, is non-numeric and shorter than
// kMinPasswordLength, or is longer than kMaxPasswordLength.
std::optional<QString> normalizePassword(const QString& typed, int habitDigits);

// What the login compares: the typed text with full-width letters and digits read as
// half-width (no padding: a stored 0123 is typed 0123).
QString loginText(const QString& typed);

// What HeadM holds for the login.
struct LoginData {
    StoredPasswords passwords;
    QString corporationName;    // 法人名
    QString representativeName; // 代表者
};

enum class LoginOutcome { User, ViewOnly, Refused };

// Reads the first HeadM row; a missing row or empty columns read as 0 and empty text.
LoginData readLoginData(Session& session);

// The login rule: an empty text is refused; the text must be the user password (the
// factory default "5807" while none is stored), else the view-only password; else the login
// is refused. There is no other key.
LoginOutcome checkLogin(const LoginData& stored, const QString& typed);

// Applies an accepted login: LoginPassword, ViewOnly (with the store's write protection),
// CorporationName and RepresentativeName; legacy passwords still in PM5/PM4 are replaced by
// their hashes. Returns false for a refused login, which changes nothing; the caller shows
// msg::wrongPassword() and ends the program.
bool applyLogin(Session& session, const LoginData& stored, const QString& typed);

// "batch reset-password": the recovery for a forgotten user password, for whoever can
// write the program folder. Sets the user password to `password` (normalised; the factory
// default when empty) and leaves the view-only password alone. Raises K9Error for a
// password normalizePassword refuses, StoreError when HeadM cannot be written.
void resetUserPassword(Database& hm, const QString& password);

// The rule a refused new password breaks: "パスワードは数字、または…で指定してください。"
QString passwordRuleText();

} // namespace k9
