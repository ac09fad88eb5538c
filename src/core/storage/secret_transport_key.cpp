/*
 * Turns the value shared by a key exchange into an AES key and decrypts secrets with it.
 * fromSharedValue stretches the value to 16 bytes, which the object keeps; decrypt checks the
 * sizes, readies libgcrypt, runs the cipher and strips the padding. Input that fails a check is
 * thrown as SecretTransportError, so a caller gets either the whole plain secret or an exception.
 * All of it is compiled only where TAVRIK_SECRET_SERVICE is defined.
 */
#include "core/storage/secret_transport_key.h"

#ifdef TAVRIK_SECRET_SERVICE
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

#include <gcrypt.h>

#include <memory>
#include <new>
#include <string>

namespace tavrik {

namespace {

constexpr int blockSize = 16;
constexpr int keySize = 16;

struct Close
{
    void operator()(gcry_cipher_hd_t cipher) const { gcry_cipher_close(cipher); }
};
using Cipher = std::unique_ptr<gcry_cipher_handle, Close>;

// A fresh handle for each secret: CBC carries its chaining state in the handle, so one already
// used would start from the wrong block.
Cipher aesCbc(const QByteArray &key, const QByteArray &iv)
{
    gcry_cipher_hd_t opened = nullptr;
    if (gcry_cipher_open(&opened, GCRY_CIPHER_AES128, GCRY_CIPHER_MODE_CBC, 0) != 0)
        throw std::bad_alloc();
    // Owned before the key is set, so the throw below still closes the handle.
    Cipher cipher(opened);
    if (gcry_cipher_setkey(opened, key.constData(), std::size_t(key.size())) != 0 ||
        gcry_cipher_setiv(opened, iv.constData(), std::size_t(iv.size())) != 0)
        throw SecretTransportError("secret transport: the cipher refused its key");
    return cipher;
}

// The length of the PKCS#7 padding that ends the plain bytes; 0 when they end in none.
int paddingOf(const QByteArray &plain)
{
    // The last byte names the length: an end of 03 03 03 gives 3, and a block of sixteen 16s gives
    // 16. Both back() and the loop rely on the caller passing at least one whole block.
    const int length = static_cast<unsigned char>(plain.back());
    if (length < 1 || length > blockSize)
        return 0;
    for (int i = 1; i <= length; ++i) {
        if (static_cast<unsigned char>(plain.at(plain.size() - i)) != length)
            return 0;
    }
    return length;
}

} // namespace

void readyCryptoLibrary()
{
    // Once per process, without finishing the library's set-up: libsecret, which the keychain
    // may load later in the same process, then still makes its own.
    static const bool ready = gcry_check_version(GCRYPT_VERSION) != nullptr;
    // The outcome is kept for the process, so after a failed check every later call throws too.
    if (!ready)
        throw SecretTransportError("secret transport: libgcrypt is older than this build's");
}

SecretTransportKey::SecretTransportKey(QByteArray key)
    : m_key(std::move(key))
{
}

QByteArray SecretTransportKey::hkdfSha256(const QByteArray &inputKey, int length)
{
    // The message comes first and the key second here. HMAC fills a short key up with zeros, so
    // the 32 zero bytes stand for the empty salt.
    const QByteArray pseudoRandomKey = QMessageAuthenticationCode::hash(
        inputKey, QByteArray(32, '\0'), QCryptographicHash::Sha256);
    // The byte 1 is the block counter. Only this one block is made, so a length above 32 would
    // still give 32 bytes.
    const QByteArray firstBlock = QMessageAuthenticationCode::hash(
        QByteArray(1, '\x01'), pseudoRandomKey, QCryptographicHash::Sha256);
    return firstBlock.left(length);
}

SecretTransportKey SecretTransportKey::fromSharedValue(const QByteArray &sharedValue)
{
    return SecretTransportKey(hkdfSha256(sharedValue, keySize));
}

QByteArray SecretTransportKey::decrypt(const QByteArray &iv, const QByteArray &ciphertext) const
{
    if (iv.size() != blockSize)
        throw SecretTransportError("secret transport: an IV of " + std::to_string(iv.size()) +
                                   " bytes, not one block");
    if (ciphertext.isEmpty() || ciphertext.size() % blockSize != 0)
        throw SecretTransportError("secret transport: a secret of " +
                                   std::to_string(ciphertext.size()) + " bytes, not whole blocks");
    readyCryptoLibrary();
    QByteArray plain(ciphertext.size(), Qt::Uninitialized);
    // The temporary cipher lives until the whole condition is evaluated, so the handle from get()
    // stays open during the call.
    if (gcry_cipher_decrypt(aesCbc(m_key, iv).get(), plain.data(), std::size_t(plain.size()),
                            ciphertext.constData(), std::size_t(ciphertext.size())) != 0)
        throw SecretTransportError("secret transport: the secret does not decrypt");
    const int padding = paddingOf(plain);
    if (padding == 0)
        throw SecretTransportError("secret transport: the secret's padding does not check out");
    // 32 decrypted bytes ending in five 05s leave 27.
    plain.chop(padding);
    return plain;
}

} // namespace tavrik
#endif
