#pragma once
// The Web Connector's password as the settings keep it: never the password
// itself but a salted PBKDF2-HMAC-SHA256 digest, written
// "pbkdf2-sha256$<iterations>$<salt, base64>$<digest, base64>". Checking a
// password derives the digest again and compares the two in constant time.
#include <QByteArray>
#include <QString>

namespace brindle::qb {

class PasswordHash {
public:
    // Today's recommendation for PBKDF2-HMAC-SHA256; a hash stored with
    // fewer iterations still checks. The service checks on a worker thread.
    static constexpr int kDefaultIterations = 600000;

    // A new stored text for the password, with a fresh random salt.
    static QString make(const QString& password, int iterations = kDefaultIterations);
    // True when the password gives the stored digest; False for a stored
    // text that is not one of ours (empty included).
    static bool verify(const QString& password, const QString& stored);
};

// Equal bytes, compared in a time that depends on the lengths only.
bool constantTimeEqual(const QByteArray& a, const QByteArray& b);

}  // namespace brindle::qb
