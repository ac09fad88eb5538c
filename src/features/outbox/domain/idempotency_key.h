#pragma once

#include <QString>

#include <cstdint>

namespace tavrik {

// A fresh idempotency key: "mobile-", the current time in microseconds since the epoch in
// base 36, "-", and a random number from the system's secure source (0 to 2^31 - 2) in base 36.
// The server carries out one key once, however often the command arrives.
QString newIdempotencyKey();

// The key for a given time and random number.
QString idempotencyKeyFrom(std::int64_t microsSinceEpoch, std::uint32_t random);

// Lower-case base 36; negative numbers get a leading "-".
QString toBase36(std::int64_t value);

} // namespace tavrik
