#pragma once

#include "core/storage/secret_transport_key.h"

#include <QByteArray>

#include <memory>

namespace tavrik {

// This process's side of the Diffie-Hellman exchange that opens an encrypted session with the
// Secret Service: the 1024-bit group of RFC 2409 (its second Oakley group), generator 2, a
// private value of its own drawn for each exchange and never leaving it.
class SecretKeyExchange
{
public:
    SecretKeyExchange();
    ~SecretKeyExchange();
    SecretKeyExchange(const SecretKeyExchange &) = delete;
    SecretKeyExchange &operator=(const SecretKeyExchange &) = delete;

    // The public value to hand the service, big-endian.
    QByteArray publicKey() const;

    // The key both sides now share, from the service's public value (big-endian);
    // SecretTransportError when that value is not one the group can answer with (0, 1, p − 1 and
    // anything from p on would give away or fix the shared value).
    SecretTransportKey agree(const QByteArray &servicePublicKey) const;

private:
    struct Numbers;
    std::unique_ptr<Numbers> m_numbers;
};

} // namespace tavrik
