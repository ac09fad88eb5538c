#include "core/storage/secret_key_exchange.h"

#ifdef TAVRIK_SECRET_SERVICE
#include <QRandomGenerator>

#include <openssl/bn.h>

#include <array>
#include <new>

namespace tavrik {

namespace {

// Cleared before it is freed: one of them is the private value.
using Number = std::unique_ptr<BIGNUM, decltype(&BN_clear_free)>;
using Context = std::unique_ptr<BN_CTX, decltype(&BN_CTX_free)>;

Number number(BIGNUM *made)
{
    if (!made)
        throw std::bad_alloc();
    return Number(made, &BN_clear_free);
}

Number numberOf(BN_ULONG word)
{
    Number value = number(BN_new());
    if (BN_set_word(value.get(), word) != 1)
        throw std::bad_alloc();
    return value;
}

Context context()
{
    Context made(BN_CTX_new(), &BN_CTX_free);
    if (!made)
        throw std::bad_alloc();
    return made;
}

// The private exponent's length. The group offers about 80 bits of strength; an exponent of 256
// random bits keeps the exchange at that, and costs a quarter of one as long as the prime.
constexpr int privateBytes = 32;

// base^exponent mod prime, the exponent treated as the secret it is.
Number power(const BIGNUM *base, const BIGNUM *exponent, const BIGNUM *prime)
{
    Number result = number(BN_new());
    if (BN_mod_exp(result.get(), base, exponent, prime, context().get()) != 1)
        throw std::bad_alloc();
    return result;
}

QByteArray bigEndian(const BIGNUM *value, int length)
{
    QByteArray out(length, Qt::Uninitialized);
    if (BN_bn2binpad(value, reinterpret_cast<unsigned char *>(out.data()), length) != length)
        throw std::bad_alloc();
    return out;
}

} // namespace

struct SecretKeyExchange::Numbers
{
    Number prime = number(BN_get_rfc2409_prime_1024(nullptr));
    Number privateValue = number(BN_secure_new());
    Number publicValue = number(BN_new());
};

SecretKeyExchange::SecretKeyExchange()
    : m_numbers(std::make_unique<Numbers>())
{
    // From the operating system's random source (cryptographically safe on Linux), which is
    // at hand without starting the library's own generator; its being 0 or 1, which would give
    // it away, has odds of 2^-255.
    std::array<quint32, privateBytes / 4> drawn;
    QRandomGenerator::system()->fillRange(drawn.data(), drawn.size());
    BIGNUM *privateValue = m_numbers->privateValue.get();
    const bool made = BN_bin2bn(reinterpret_cast<const unsigned char *>(drawn.data()), privateBytes,
                                privateValue) != nullptr;
    drawn.fill(0);
    if (!made)
        throw std::bad_alloc();
    BN_set_flags(privateValue, BN_FLG_CONSTTIME);
    const Number generator = numberOf(2);
    m_numbers->publicValue = power(generator.get(), privateValue, m_numbers->prime.get());
}

SecretKeyExchange::~SecretKeyExchange() = default;

QByteArray SecretKeyExchange::publicKey() const
{
    return bigEndian(m_numbers->publicValue.get(), BN_num_bytes(m_numbers->publicValue.get()));
}

SecretTransportKey SecretKeyExchange::agree(const QByteArray &servicePublicKey) const
{
    const BIGNUM *prime = m_numbers->prime.get();
    const Number theirs =
        number(BN_bin2bn(reinterpret_cast<const unsigned char *>(servicePublicKey.constData()),
                         int(servicePublicKey.size()), nullptr));
    Number highest = number(BN_dup(prime));
    if (BN_sub_word(highest.get(), 1) != 1)
        throw std::bad_alloc();
    if (BN_cmp(theirs.get(), BN_value_one()) <= 0 || BN_cmp(theirs.get(), highest.get()) >= 0)
        throw SecretTransportError(
            "secret transport: the service's public value is outside the exchange's group");
    const Number shared = power(theirs.get(), m_numbers->privateValue.get(), prime);
    return SecretTransportKey::fromSharedValue(bigEndian(shared.get(), BN_num_bytes(prime)));
}

} // namespace tavrik
#endif
