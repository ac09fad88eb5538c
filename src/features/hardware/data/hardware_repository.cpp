/*
 * Asks the server for one page of the catalogue and turns the reply into items. The request and
 * the parsing share one list key, so both look for the rows under the same name. The provider
 * builds the repository on the client it watches.
 */
#include "features/hardware/data/hardware_repository.h"

#include "core/api/catalogue_reply.h"
#include "core/api/http_client_providers.h"

namespace tavrik {

namespace {

const QString listKey = QStringLiteral("hardware");

} // namespace

HardwareRepository::HardwareRepository(FrappeClient client)
    : m_client(std::move(client))
{
}

QCoro::Task<ListPage<HardwareItem>>
HardwareRepository::fetchHardware(std::optional<QString> hardwareType, int start,
                                  std::optional<QString> overlay,
                                  std::optional<QString> query) const
{
    // The limit is fixed, while the start counts rows and not pages: after two full pages the next
    // request starts at 40.
    MethodParams params{{QStringLiteral("limit"), pageSize}, {QStringLiteral("start"), start}};
    putTrimmed(params, QStringLiteral("query"), query);
    putTrimmed(params, QStringLiteral("hardware_type"), hardwareType);
    putTrimmed(params, QStringLiteral("overlay"), overlay);
    // The client is kept in this frame: the repository may be a temporary of the caller's.
    const FrappeClient client = m_client;
    auto request = client.callMethodForRows(method, std::move(params),
                                            catalogueRowsAsked(listKey, pageSize), "hardware");
    // Nothing is caught here, so a failed request is thrown to whoever awaits this page.
    const QJsonObject reply = co_await std::move(request);
    co_return pageOf(reply);
}

ListPage<HardwareItem> HardwareRepository::pageOf(const QJsonObject &reply)
{
    return cataloguePage<HardwareItem>(reply, listKey, "hardware");
}

Provider<HardwareRepository> hardwareRepositoryProvider("hardwareRepository", [](Ref &ref) {
    return HardwareRepository(ref.watch(frappeClientProvider));
});

} // namespace tavrik
