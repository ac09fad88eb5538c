#include "features/hardware/data/hardware_repository.h"

#include "core/api/catalogue_reply.h"
#include "core/api/http_client_providers.h"

namespace tavrik {

HardwareRepository::HardwareRepository(FrappeClient client)
    : m_client(std::move(client))
{
}

QCoro::Task<ListPage<HardwareItem>>
HardwareRepository::fetchHardware(std::optional<QString> hardwareType, int start,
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
    co_return pageOf(reply, pageSize);
}

ListPage<HardwareItem> HardwareRepository::pageOf(const QJsonObject &reply, qsizetype asked)
{
    return cataloguePage<HardwareItem>(reply, QStringLiteral("hardware"), asked, "hardware");
}

Provider<HardwareRepository> hardwareRepositoryProvider("hardwareRepository", [](Ref &ref) {
    return HardwareRepository(ref.watch(frappeClientProvider));
});

} // namespace tavrik
