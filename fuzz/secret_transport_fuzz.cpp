// What the Secret Service hands over when a session opens and a secret is read: its public value
// for the key exchange, then a secret's IV and ciphertext (records cut at 0x1E).
#include "core/storage/secret_key_exchange.h"

#include "fuzz_input.h"

using namespace tavrik;
using namespace tavrik::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const SecretKeyExchange exchange;
    // A key of its own, known to the seeds: their ciphertexts decrypt under it.
    static const SecretTransportKey sessionKey =
        SecretTransportKey::fromSharedValue(QByteArray(128, '\x02'));
    const QList<QByteArray> records = recordsOf(data, size);
    try {
        exchange.agree(records.value(0));
    } catch (const SecretTransportError &) {
    }
    const QByteArray ciphertext = records.value(2);
    try {
        const QByteArray plain = sessionKey.decrypt(records.value(1), ciphertext);
        require(plain.size() < ciphertext.size() && plain.size() >= ciphertext.size() - 16,
                "a secret loses between one byte and one block of padding");
    } catch (const SecretTransportError &) {
    }
    return 0;
}
