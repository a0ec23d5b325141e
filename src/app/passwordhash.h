// SPDX-License-Identifier: GPL-3.0-or-later
// Salted, slow password hashes for the login passwords of HeadM: PBKDF2-HMAC-SHA256 from
// OpenSSL's libcrypto with a random salt per password. The stored text names the method
// and its cost, so a later stronger cost still verifies the hashes stored before it:
// "pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>".
#pragma once

#include <QString>

namespace k9 {

// The cost of a new hash: PBKDF2 iterations of HMAC-SHA256.
inline constexpr int kPasswordIterations = 310000;

// A new hash of `password` (its UTF-8 bytes) with a fresh random salt. Raises K9Error when
// the system cannot give random bytes.
QString hashPassword(const QString& password, int iterations = kPasswordIterations);

// True when `password` is the one `stored` was made from. A stored text that is not a hash
// of this form matches nothing.
bool verifyPassword(const QString& password, const QString& stored);

} // namespace k9
