#pragma once

#include <QByteArray>

#include <stdexcept>

namespace tavrik {

// A secret that arrived broken: a public value outside the exchange's group, or a secret whose
// encryption does not hold together. Never carries the secret itself.
class SecretTransportError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Readies libgcrypt, which carries the exchange and the cipher: the library libsecret itself
// uses, and loaded with the program already (D-Bus's library links systemd's, which links it).
void readyCryptoLibrary();

// The key secrets travel under between the Secret Service and this process, agreed for one
// session (SecretKeyExchange): AES-128 in CBC mode with PKCS#7 padding, each secret under an IV
// of its own.
class SecretTransportKey
{
public:
    // The key stretched from the exchange's shared value (big-endian, padded to the length of
    // the group's prime) with HKDF over SHA-256, with no salt and no context, as the service
    // stretches it on its side.
    static SecretTransportKey fromSharedValue(const QByteArray &sharedValue);

    // HKDF (RFC 5869) over SHA-256 with an empty salt and an empty context: the first `length`
    // bytes (at most 32) of the first block it expands to.
    static QByteArray hkdfSha256(const QByteArray &inputKey, int length);

    // The secret's plain bytes; SecretTransportError when the IV is not one block, the
    // ciphertext not whole blocks, or its padding does not check out under this key.
    QByteArray decrypt(const QByteArray &iv, const QByteArray &ciphertext) const;

    bool operator==(const SecretTransportKey &) const = default;

private:
    explicit SecretTransportKey(QByteArray key);

    QByteArray m_key;
};

} // namespace tavrik
