#include "features/hardware/data/hardware_repository.h"

#include "core/api/http_client_providers.h"

#include <QJsonArray>

namespace tavrik {

namespace {

void putTrimmed(MethodParams &params, const QString &key, const std::optional<QString> &value)
{
    const QString trimmed = value.value_or(QString()).trimmed();
    if (!trimmed.isEmpty())
        params = params.with(key, trimmed);
}

QJsonValue rowsOf(const QJsonValue &unwrapped)
{
    if (!unwrapped.isObject())
        return unwrapped;
    const QJsonObject map = unwrapped.toObject();
    for (const char *key : {"hardware", "items", "data"})
        if (map.contains(QLatin1String(key)))
            return map.value(QLatin1String(key));
    return {};
}

} // namespace

HardwareRepository::HardwareRepository(FrappeClient client)
    : m_client(std::move(client))
{
}

QCoro::Task<HardwarePage> HardwareRepository::fetchHardware(std::optional<QString> hardwareType,
                                                            int start,
                                                            std::optional<QString> overlay,
                                                            std::optional<QString> query) const
{
    MethodParams params{{QStringLiteral("limit"), pageSize}, {QStringLiteral("start"), start}};
    putTrimmed(params, QStringLiteral("query"), query);
    putTrimmed(params, QStringLiteral("hardware_type"), hardwareType);
    putTrimmed(params, QStringLiteral("overlay"), overlay);
    // The client is kept in this frame: the repository may be a temporary of the caller's.
    const FrappeClient client = m_client;
    auto request = client.callMethod(method, std::move(params));
    const QJsonObject reply = co_await std::move(request);
    co_return pageOf(reply);
}

HardwarePage HardwareRepository::pageOf(const QJsonObject &reply)
{
    const QJsonValue message = reply.value(QLatin1String("message"));
    const QJsonValue unwrapped =
        message.isUndefined() || message.isNull() ? QJsonValue(reply) : message;
    HardwarePage page;
    const QJsonValue rows = rowsOf(unwrapped);
    if (!rows.isArray())
        return page;
    const QJsonArray list = rows.toArray();
    page.items.reserve(list.size());
    for (const QJsonValue &row : list)
        if (row.isObject())
            page.items.append(HardwareItem::fromJson(row.toObject()));
    return page;
}

Provider<HardwareRepository> hardwareRepositoryProvider("hardwareRepository", [](Ref &ref) {
    return HardwareRepository(ref.watch(frappeClientProvider));
});

} // namespace tavrik
