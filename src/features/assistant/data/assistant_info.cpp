/*
 * Asks the server for its assistant information with one method call and turns the reply into an
 * AssistantInfo. An absent or null message is an ordinary "none", while a message of another type
 * throws and becomes the provider's failure.
 */
#include "features/assistant/data/assistant_info.h"

#include "core/api/http_client_providers.h"
#include "core/api/json_type_error.h"
#include "core/auth/session_controller.h"

namespace tavrik {

namespace {

const QString infoMethod = QStringLiteral("tavrik_ai.tavrik_ai.chat.info");

QCoro::Task<std::optional<AssistantInfo>> fetchInfo(Ref ref)
{
    // Both are watched ahead of the early return, so a later sign-in starts the fetch again even
    // when this run ended with none.
    const AsyncValue<Session> session = ref.watch(sessionProvider);
    const FrappeClient client = ref.watch(frappeClientProvider);
    if (session.isLoading() || !session.valueOrNull() || !session.valueOrNull()->isSignedIn())
        co_return std::nullopt;
    const QJsonObject reply = co_await client.callMethod(infoMethod);
    const QJsonValue message = reply.value(QLatin1String("message"));
    // A server without an assistant (local mode) answers with no message, or a null one.
    if (message.isUndefined() || message.isNull())
        co_return std::nullopt;
    if (!message.isObject())
        throw JsonTypeError("The assistant information is not an object.");
    co_return AssistantInfo::fromJson(message.toObject());
}

} // namespace

AssistantInfo AssistantInfo::fromJson(const QJsonObject &json)
{
    AssistantInfo info;
    const QJsonValue site = json.value(QLatin1String("site"));
    if (site.isString())
        info.site = site.toString();
    // Without a text here the default stays, but an empty text replaces it.
    const QJsonValue event = json.value(QLatin1String("event"));
    if (event.isString())
        info.event = event.toString();
    return info;
}

AsyncProvider<std::optional<AssistantInfo>> assistantInfoProvider("assistantInfo", fetchInfo);

} // namespace tavrik
