#ifdef __linux__
#include "core/storage/secret_transport_key.h"

#include <openssl/evp.h>

#include <gtest/gtest.h>

using namespace tavrik;

namespace {

const QByteArray iv = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
const QByteArray sharedValue(128, '\x5a');

// The secret as the service sends it: AES-128-CBC with PKCS#7 padding under the key both sides
// stretch from the shared value.
QByteArray encrypted(const QByteArray &plain)
{
    const QByteArray key = SecretTransportKey::hkdfSha256(sharedValue, 16);
    EVP_CIPHER_CTX *context = EVP_CIPHER_CTX_new();
    QByteArray out(plain.size() + 16, '\0');
    auto *bytes = reinterpret_cast<unsigned char *>(out.data());
    int written = 0;
    int last = 0;
    EVP_EncryptInit_ex(context, EVP_aes_128_cbc(), nullptr,
                       reinterpret_cast<const unsigned char *>(key.constData()),
                       reinterpret_cast<const unsigned char *>(iv.constData()));
    EVP_EncryptUpdate(context, bytes, &written,
                      reinterpret_cast<const unsigned char *>(plain.constData()),
                      int(plain.size()));
    EVP_EncryptFinal_ex(context, bytes + written, &last);
    EVP_CIPHER_CTX_free(context);
    out.truncate(written + last);
    return out;
}

} // namespace

// RFC 5869, test case 3: SHA-256 with no salt and no context, the first 32 of its 42 bytes.
TEST(SecretTransportKey, StretchesTheSharedValueWithHkdf)
{
    EXPECT_EQ(SecretTransportKey::hkdfSha256(QByteArray(22, '\x0b'), 32).toHex(),
              "8da4e775a563c18f715f802a063c5a31b8a11f5c5ee1879ec3454e5f3c738d2d");
    EXPECT_EQ(SecretTransportKey::hkdfSha256(QByteArray(22, '\x0b'), 16).toHex(),
              "8da4e775a563c18f715f802a063c5a31");
}

TEST(SecretTransportKey, DecryptsWhatTheServiceEncrypted)
{
    const SecretTransportKey key = SecretTransportKey::fromSharedValue(sharedValue);
    for (const QByteArray &plain : {QByteArray(), QByteArray("a"), QByteArray(15, 'b'),
                                    QByteArray(16, 'c'), QByteArray("ключ").repeated(300)})
        EXPECT_EQ(key.decrypt(iv, encrypted(plain)), plain) << plain.size() << " bytes";
}

TEST(SecretTransportKey, RefusesASecretThatDoesNotHoldTogether)
{
    const SecretTransportKey key = SecretTransportKey::fromSharedValue(sharedValue);
    const QByteArray whole = encrypted("a secret of some length");
    QByteArray tamperedEnd = whole;
    tamperedEnd[tamperedEnd.size() - 1] = char(tamperedEnd.back() ^ 0x01);
    const SecretTransportKey otherKey =
        SecretTransportKey::fromSharedValue(QByteArray(128, '\x01'));
    struct Case
    {
        const char *what;
        const SecretTransportKey &key;
        QByteArray iv, ciphertext;
    };
    const Case cases[] = {
        {"no IV", key, {}, whole},
        {"an IV short of a block", key, iv.left(15), whole},
        {"an IV past a block", key, iv + 'x', whole},
        {"no ciphertext", key, iv, {}},
        {"a ciphertext short of a block", key, iv, whole.left(whole.size() - 1)},
        {"a ciphertext past whole blocks", key, iv, whole + 'x'},
        {"its last block changed", key, iv, tamperedEnd},
        {"another session's key", otherKey, iv, whole},
    };
    for (const Case &c : cases)
        EXPECT_THROW(c.key.decrypt(c.iv, c.ciphertext), SecretTransportError) << c.what;
}
#endif
