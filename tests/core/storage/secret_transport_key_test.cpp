/*
 * Checks how a shared value becomes a 16-byte AES key and how a secret is decrypted under it. The
 * helpers play the sending side with libgcrypt directly: they stretch the same shared value, pad,
 * and encrypt in CBC mode, so decrypt is tested against independent encryption. One helper skips
 * the padding, which lets a test place malformed padding inside a correctly encrypted block.
 */
#ifdef __linux__
#include "core/storage/secret_transport_key.h"

#include <gcrypt.h>

#include <gtest/gtest.h>

using namespace tavrik;

namespace {

const QByteArray iv = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
const QByteArray sharedValue(128, '\x5a');

// Whole blocks encrypted as they stand: AES-128-CBC under the key both sides stretch from the
// shared value.
QByteArray encryptedBlocks(QByteArray out)
{
    const QByteArray key = SecretTransportKey::hkdfSha256(sharedValue, 16);
    // The library is readied before the first direct cipher call.
    readyCryptoLibrary();
    gcry_cipher_hd_t cipher = nullptr;
    gcry_cipher_open(&cipher, GCRY_CIPHER_AES128, GCRY_CIPHER_MODE_CBC, 0);
    gcry_cipher_setkey(cipher, key.constData(), std::size_t(key.size()));
    gcry_cipher_setiv(cipher, iv.constData(), std::size_t(iv.size()));
    // A null input of length 0 makes libgcrypt encrypt the buffer in place; its size must be a
    // multiple of 16, as CBC adds no padding here.
    gcry_cipher_encrypt(cipher, out.data(), std::size_t(out.size()), nullptr, 0);
    gcry_cipher_close(cipher);
    return out;
}

// The secret as the service sends it: PKCS#7 padding, then encrypted.
QByteArray encrypted(const QByteArray &plain)
{
    // Ranges from 1 to 16 and is never 0: 15 bytes get one byte of padding, while 0 or 16 bytes
    // get a whole block of 16.
    const int padding = 16 - plain.size() % 16;
    return encryptedBlocks(plain + QByteArray(padding, char(padding)));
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
    // The text is 23 bytes, so it fills two blocks with 9 bytes of padding. One changed bit in the
    // second encrypted block scrambles that whole block on decryption, its padding included.
    tamperedEnd[tamperedEnd.size() - 1] = char(tamperedEnd.back() ^ 0x01);
    const SecretTransportKey otherKey =
        SecretTransportKey::fromSharedValue(QByteArray(128, '\x01'));
    struct Case
    {
        const char *what;
        // Held by reference, so both keys are declared before the table and outlive it.
        const SecretTransportKey &key;
        QByteArray iv, ciphertext;
    };
    // The first six rows break the lengths, the next two give a wrong last block or key, and the
    // last three decrypt to bad padding: a length of 0, a length of 17 (0x11), and a length of 2
    // whose other byte is 1.
    const Case cases[] = {
        {"no IV", key, {}, whole},
        {"an IV short of a block", key, iv.left(15), whole},
        {"an IV past a block", key, iv + 'x', whole},
        {"no ciphertext", key, iv, {}},
        {"a ciphertext short of a block", key, iv, whole.left(whole.size() - 1)},
        {"a ciphertext past whole blocks", key, iv, whole + 'x'},
        {"its last block changed", key, iv, tamperedEnd},
        {"another session's key", otherKey, iv, whole},
        {"a padding of nothing", key, iv, encryptedBlocks(QByteArray(15, 'a') + '\0')},
        {"a padding past a block", key, iv, encryptedBlocks(QByteArray(16, '\x11'))},
        {"a padding that does not repeat its length", key, iv,
         encryptedBlocks(QByteArray(14, 'a') + "\x01\x02")},
    };
    for (const Case &c : cases)
        EXPECT_THROW(c.key.decrypt(c.iv, c.ciphertext), SecretTransportError) << c.what;
}
#endif
