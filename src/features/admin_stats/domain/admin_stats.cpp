/*
 * Turns the server's reply into capture counts, first finding the object that holds them, then
 * reading each count with its own fallback.
 */
#include "features/admin_stats/domain/admin_stats.h"

#include "core/json/loose_json.h"

namespace tavrik {

namespace {

qint64 countOf(const QJsonObject &source, const char *key, qint64 fallback)
{
    return looseTruncatedInteger(source.value(QLatin1String(key))).value_or(fallback);
}

QJsonObject sourceOf(const QJsonObject &reply)
{
    // The order decides when both are objects: `message` wins. An empty object is taken too, and
    // then the defaults apply.
    for (const char *key : {"message", "data"}) {
        const QJsonValue value = reply.value(QLatin1String(key));
        if (value.isObject())
            return value.toObject();
    }
    return reply;
}

} // namespace

AdminStats AdminStats::fromJson(const QJsonObject &reply)
{
    const QJsonObject source = sourceOf(reply);
    AdminStats stats;
    stats.days = countOf(source, "days", defaultDays);
    stats.caught = countOf(source, "caught", 0);
    stats.handedOver = countOf(source, "handed_over", 0);
    stats.converted = countOf(source, "converted", 0);
    stats.dismissed = countOf(source, "dismissed", 0);
    stats.stale = countOf(source, "stale", 0);
    return stats;
}

} // namespace tavrik
