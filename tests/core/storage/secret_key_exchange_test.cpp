/*
 * Runs a key exchange over a 1024-bit prime group from both ends. Two objects swap public values
 * and must derive one key, while a third must lead to another key. The remaining tests probe the
 * edges of the group: generated values must lie strictly between 1 and the prime, and a peer's
 * value must lie from 2 to p - 2 or agree throws.
 */
#ifdef __linux__
#include "core/storage/secret_key_exchange.h"

#include <gtest/gtest.h>

using namespace tavrik;

namespace {

// RFC 2409, 6.2: the second Oakley group's prime.
const QByteArray prime = QByteArray::fromHex(
    "FFFFFFFFFFFFFFFFC90FDAA22168C234C4C6628B80DC1CD129024E088A67CC74020BBEA63B139B22514A0879"
    "8E3404DDEF9519B3CD3A431B302B0A6DF25F14374FE1356D6D51C245E485B576625E7EC6F44C42E9A637ED6B"
    "0BFF5CB6F406B7EDEE386BFB5A899FA5AE9F24117C4B1FE649286651ECE65381FFFFFFFFFFFFFFFF");

// Works without a borrow because the prime ends in 0xFF: taking 2 off leaves 0xFD and touches no
// other byte.
QByteArray minus(QByteArray value, unsigned char lowest)
{
    value[value.size() - 1] = char(static_cast<unsigned char>(value.back()) - lowest);
    return value;
}

} // namespace

TEST(SecretKeyExchange, BothSidesAgreeOnOneKeyAndEachExchangeOnItsOwn)
{
    const SecretKeyExchange ours;
    const SecretKeyExchange theirs;
    const SecretKeyExchange another;
    EXPECT_EQ(ours.agree(theirs.publicKey()), theirs.agree(ours.publicKey()));
    EXPECT_NE(ours.agree(theirs.publicKey()), ours.agree(another.publicKey()));
    EXPECT_NE(ours.publicKey(), theirs.publicKey());
}

TEST(SecretKeyExchange, PublicValueLiesInsideTheGroup)
{
    for (int i = 0; i < 8; ++i) {
        const QByteArray value = SecretKeyExchange().publicKey();
        ASSERT_LE(value.size(), prime.size());
        // Bytes compare from the left, so a shorter value is filled with leading zeros to 128
        // bytes; only then does byte order match numeric order.
        const QByteArray padded = QByteArray(prime.size() - value.size(), '\0') + value;
        EXPECT_LT(padded, prime);
        EXPECT_GT(padded, QByteArray(prime.size() - 1, '\0') + '\x01');
    }
}

TEST(SecretKeyExchange, RefusesAPublicValueOutsideTheGroup)
{
    const SecretKeyExchange exchange;
    const std::pair<const char *, QByteArray> cases[] = {
        {"nothing", {}},
        {"zero", QByteArray(1, '\0')},
        {"one", QByteArray(1, '\x01')},
        {"one, padded", QByteArray(127, '\0') + '\x01'},
        {"p - 1", minus(prime, 1)},
        {"p", prime},
        {"past p", QByteArray(129, '\xff')},
    };
    for (const auto &[what, value] : cases)
        EXPECT_THROW(exchange.agree(value), SecretTransportError) << what;
    // 2 and p - 2 are the outermost values accepted, one step inside the refused ones.
    EXPECT_NO_THROW(exchange.agree(QByteArray(1, '\x02')));
    EXPECT_NO_THROW(exchange.agree(minus(prime, 2)));
}
#endif
