/*
 * Fetches the report of the last quality check run, or starts a new run, and returns what the
 * server answered as a report. Both calls await the JSON reply and hand it to the same static
 * reader, so a stored run and a fresh one are read alike.
 */
#include "features/ai_settings/data/assistant_check_repository.h"

#include "core/api/http_client_providers.h"

namespace tavrik {

AssistantCheckRepository::AssistantCheckRepository(FrappeClient client)
    : m_client(std::move(client))
{
}

AssistantCheckReport AssistantCheckRepository::reportFromReply(const QJsonObject &reply)
{
    // Only a missing or null `message` falls back to `data`. A `message` holding text or a list
    // does not: it gives the empty report even when `data` is an object.
    QJsonValue message = reply.value(QStringLiteral("message"));
    if (message.isUndefined() || message.isNull())
        message = reply.value(QStringLiteral("data"));
    if (!message.isObject())
        return {};
    return AssistantCheckReport::fromJson(message.toObject());
}

QCoro::Task<AssistantCheckReport> AssistantCheckRepository::getLastRun() const
{
    // The call runs on a copy in this frame: the repository may go with the session meanwhile.
    const FrappeClient client = m_client;
    auto call = client.callMethod(lastRunPath);
    const QJsonObject reply = co_await std::move(call);
    co_return reportFromReply(reply);
}

QCoro::Task<AssistantCheckReport> AssistantCheckRepository::runCheck() const
{
    const FrappeClient client = m_client;
    auto call = client.callMethod(runPath, std::nullopt, true);
    const QJsonObject reply = co_await std::move(call);
    co_return reportFromReply(reply);
}

Provider<std::shared_ptr<const AssistantCheckRepository>>
    assistantCheckRepositoryProvider("assistantCheckRepository", [](Ref &ref) {
        return std::make_shared<const AssistantCheckRepository>(ref.watch(frappeClientProvider));
    });

} // namespace tavrik
