#include "core/storage/secret_key_exchange.h"

#ifdef TAVRIK_SECRET_SERVICE
#include <QRandomGenerator>

#include <gcrypt.h>

#include <array>
#include <new>

namespace tavrik {

namespace {

// RFC 2409, 6.2: the prime of the second Oakley group.
constexpr const char *groupPrime =
    "FFFFFFFFFFFFFFFFC90FDAA22168C234C4C6628B80DC1CD129024E088A67CC74020BBEA63B139B22514A0879"
    "8E3404DDEF9519B3CD3A431B302B0A6DF25F14374FE1356D6D51C245E485B576625E7EC6F44C42E9A637ED6B"
    "0BFF5CB6F406B7EDEE386BFB5A899FA5AE9F24117C4B1FE649286651ECE65381FFFFFFFFFFFFFFFF";
constexpr int groupBytes = 128;

// The private exponent's length. The group offers about 80 bits of strength; an exponent of 256
// random bits keeps the exchange at that, and costs a quarter of one as long as the prime.
constexpr int privateBytes = 32;

// The library wipes a number's memory when it releases it.
struct Release
{
    void operator()(gcry_mpi_t number) const { gcry_mpi_release(number); }
};
using Number = std::unique_ptr<gcry_mpi, Release>;

Number scanned(gcry_mpi_format format, const void *data, std::size_t length)
{
    gcry_mpi_t number = nullptr;
    if (gcry_mpi_scan(&number, format, data, length, nullptr) != 0)
        throw std::bad_alloc();
    return Number(number);
}

Number fromBigEndian(const QByteArray &bytes)
{
    return scanned(GCRYMPI_FMT_USG, bytes.constData(), std::size_t(bytes.size()));
}

// base^exponent mod prime.
Number power(gcry_mpi_t base, gcry_mpi_t exponent, gcry_mpi_t prime)
{
    Number result(gcry_mpi_new(groupBytes * 8));
    gcry_mpi_powm(result.get(), base, exponent, prime);
    return result;
}

// Big-endian, padded with zeros in front to the given length.
QByteArray bigEndian(gcry_mpi_t number, int length)
{
    QByteArray digits(length, Qt::Uninitialized);
    std::size_t written = 0;
    if (gcry_mpi_print(GCRYMPI_FMT_USG, reinterpret_cast<unsigned char *>(digits.data()),
                       std::size_t(length), &written, number) != 0)
        throw std::bad_alloc();
    digits.truncate(qsizetype(written));
    return QByteArray(length - digits.size(), '\0') + digits;
}

int lengthOf(gcry_mpi_t number)
{
    return int((gcry_mpi_get_nbits(number) + 7) / 8);
}

} // namespace

struct SecretKeyExchange::Numbers
{
    Number prime;
    Number privateValue;
    Number publicValue;
};

SecretKeyExchange::SecretKeyExchange()
{
    readyCryptoLibrary();
    Number prime = scanned(GCRYMPI_FMT_HEX, groupPrime, 0);
    // From the operating system's random source (cryptographically safe on Linux); its being 0
    // or 1, which would give it away, has odds of 2^-255.
    std::array<quint32, privateBytes / 4> drawn;
    QRandomGenerator::system()->fillRange(drawn.data(), drawn.size());
    Number privateValue = scanned(GCRYMPI_FMT_USG, drawn.data(), privateBytes);
    drawn.fill(0);
    const Number generator(gcry_mpi_set_ui(nullptr, 2));
    Number publicValue = power(generator.get(), privateValue.get(), prime.get());
    m_numbers = std::make_unique<Numbers>(
        Numbers{std::move(prime), std::move(privateValue), std::move(publicValue)});
}

SecretKeyExchange::~SecretKeyExchange() = default;

QByteArray SecretKeyExchange::publicKey() const
{
    gcry_mpi_t value = m_numbers->publicValue.get();
    return bigEndian(value, lengthOf(value));
}

SecretTransportKey SecretKeyExchange::agree(const QByteArray &servicePublicKey) const
{
    gcry_mpi_t prime = m_numbers->prime.get();
    const Number theirs = fromBigEndian(servicePublicKey);
    const Number highest(gcry_mpi_new(groupBytes * 8));
    gcry_mpi_sub_ui(highest.get(), prime, 1);
    if (gcry_mpi_cmp_ui(theirs.get(), 1) <= 0 || gcry_mpi_cmp(theirs.get(), highest.get()) >= 0)
        throw SecretTransportError(
            "secret transport: the service's public value is outside the exchange's group");
    const Number shared = power(theirs.get(), m_numbers->privateValue.get(), prime);
    return SecretTransportKey::fromSharedValue(bigEndian(shared.get(), groupBytes));
}

} // namespace tavrik
#endif
