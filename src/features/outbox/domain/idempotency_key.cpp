#include "features/outbox/domain/idempotency_key.h"

#include <QRandomGenerator>

#include <chrono>

namespace tavrik {

QString toBase36(std::int64_t value)
{
    static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    const bool negative = value < 0;
    // Work in unsigned so the most negative value has a magnitude too.
    std::uint64_t rest =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    QString text;
    do {
        text.prepend(QLatin1Char(digits[rest % 36]));
        rest /= 36;
    } while (rest != 0);
    return negative ? QLatin1Char('-') + text : text;
}

QString idempotencyKeyFrom(std::int64_t microsSinceEpoch, std::uint32_t random)
{
    return QStringLiteral("mobile-") + toBase36(microsSinceEpoch) + QLatin1Char('-') +
           toBase36(random);
}

QString newIdempotencyKey()
{
    using namespace std::chrono;
    const auto micros = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    // The system generator draws from the operating system's secure source.
    const std::uint32_t random = QRandomGenerator::system()->bounded(2147483647u);
    return idempotencyKeyFrom(micros, random);
}

} // namespace tavrik
