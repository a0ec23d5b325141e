// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/passwordhash.h"

#include "store/errors.h"

#include <QByteArray>
#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace k9 {
namespace {

// This tag is the first field of every stored hash, and verifyPassword refuses any other tag.
constexpr const char* kMethod = "pbkdf2-sha256";
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
// Stored hashes outside these bounds are not ours (or were tampered with): refused without work.
constexpr int kMinIterations = 1000;
constexpr int kMaxIterations = 10000000;

QByteArray derive(const QString& password, const QByteArray& salt, int iterations) {
    const QByteArray bytes = password.toUtf8();
    QByteArray out(kHashBytes, '\0');
    // PBKDF2 with HMAC-SHA256 over the UTF-8 bytes of the password, producing 32 bytes. OpenSSL
    // returns 1 on success, so any other result throws.
    if (PKCS5_PBKDF2_HMAC(bytes.constData(), static_cast<int>(bytes.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(), kHashBytes,
                          reinterpret_cast<unsigned char*>(out.data())) != 1)
        throw K9Error(QStringLiteral("パスワードの暗号化に失敗しました。"));
    return out;
}

} // namespace

QString hashPassword(const QString& password, int iterations) {
    // A fresh random 16-byte salt for each call, so the same password never gives the same stored
    // text twice.
    QByteArray salt(kSaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kSaltBytes) != 1)
        throw K9Error(QStringLiteral("パスワードの暗号化に必要な乱数が得られません。"));
    const QByteArray hash = derive(password, salt, iterations);
    // The stored form is method$iterations$salt$hash, with both binary fields in base64. The
    // base64 alphabet has no '$', so the four fields always split apart cleanly.
    return QStringLiteral("%1$%2$%3$%4")
        .arg(QLatin1String(kMethod))
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(hash.toBase64()));
}

bool verifyPassword(const QString& password, const QString& stored) {
    // Anything that is not exactly four fields under our tag is refused without deriving.
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != QLatin1String(kMethod))
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < kMinIterations || iterations > kMaxIterations)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    // An empty salt or a hash of the wrong length is refused before the slow derivation runs.
    if (salt.isEmpty() || expected.size() != kHashBytes)
        return false;
    const QByteArray actual = derive(password, salt, iterations);
    // CRYPTO_memcmp takes the same time wherever the bytes first differ.
    return CRYPTO_memcmp(actual.constData(), expected.constData(), kHashBytes) == 0;
}

} // namespace k9
