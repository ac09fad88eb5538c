/*
 * Sends the device token to the server's register and forget methods as a single parameter,
 * through the client given at construction. The provider watches that client, so read the
 * repository at each use: a kept copy would go on using the earlier session's client.
 */
#include "core/push/push_repository.h"

#include "core/api/http_client_providers.h"

namespace tavrik {

PushRepository::PushRepository(FrappeClient client)
    : m_client(std::move(client))
{
}

QCoro::Task<> PushRepository::registerToken(QString token) const
{
    const MethodParams body{{QStringLiteral("token"), token}};
    co_await m_client.callMethod(QStringLiteral("tavrik_ai.tavrik_ai.push_api.register"), body,
                                 true);
}

QCoro::Task<> PushRepository::forgetToken(QString token) const
{
    const MethodParams body{{QStringLiteral("token"), token}};
    co_await m_client.callMethod(QStringLiteral("tavrik_ai.tavrik_ai.push_api.forget"), body, true);
}

Provider<PushRepository> pushRepositoryProvider("pushRepository", [](Ref &ref) {
    return PushRepository(ref.watch(frappeClientProvider));
});

} // namespace tavrik
