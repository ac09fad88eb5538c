#include "core/storage/secret_transport_key.h"

#ifdef TAVRIK_SECRET_SERVICE
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

#include <openssl/evp.h>

#include <memory>
#include <string>

namespace tavrik {

namespace {

constexpr int blockSize = 16;
constexpr int keySize = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char *bytes(const QByteArray &data)
{
    return reinterpret_cast<const unsigned char *>(data.constData());
}

} // namespace

SecretTransportKey::SecretTransportKey(QByteArray key)
    : m_key(std::move(key))
{
}

QByteArray SecretTransportKey::hkdfSha256(const QByteArray &inputKey, int length)
{
    const QByteArray pseudoRandomKey = QMessageAuthenticationCode::hash(
        inputKey, QByteArray(32, '\0'), QCryptographicHash::Sha256);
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
    const CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context)
        throw std::bad_alloc();
    // Room for the update's output as OpenSSL asks for it; the padding comes off at the end.
    QByteArray plain(ciphertext.size() + blockSize, Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(plain.data());
    int written = 0;
    int last = 0;
    const bool decrypted = EVP_DecryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr,
                                              bytes(m_key), bytes(iv)) == 1 &&
                           EVP_DecryptUpdate(context.get(), out, &written, bytes(ciphertext),
                                             int(ciphertext.size())) == 1 &&
                           EVP_DecryptFinal_ex(context.get(), out + written, &last) == 1;
    if (!decrypted)
        throw SecretTransportError("secret transport: the secret's padding does not check out");
    plain.truncate(written + last);
    return plain;
}

} // namespace tavrik
#endif
