// The replies of a turn of the server's assistant as the server client reads them: the
// starting call's answer with the turn identifier, and the result method's answer, which hands
// out one event object of the turn at a time. A failure is one of the FrappeException kinds or
// a JsonTypeError for a reply that is not an object; nothing else may escape.
//
// Input: the status, the Set-Cookie values (one per line) and the body, each after a record
// separator (0x1E); the starting call and the result call both get that answer.
#include "core/api/frappe_client.h"
#include "core/api/frappe_exception.h"
#include "core/api/json_type_error.h"
#include "features/assistant/data/remote_turn.h"
#include "features/assistant/domain/assistant_event.h"

#include "canned_http_client.h"
#include "fuzz_input.h"

using namespace tavrik;
using namespace tavrik::fuzz;

namespace {

std::optional<QJsonObject> replyOf(const FrappeClient &client, const QString &method, bool post)
{
    try {
        return finishedNow(client.callMethod(method, MethodParams{{"turn_id", "t"}}, post));
    } catch (const FrappeException &) {
    } catch (const JsonTypeError &) {
    }
    return std::nullopt;
}

std::optional<OrderedJsonValue> orderedReplyOf(const FrappeClient &client, const QString &method)
{
    try {
        return finishedNow(client.callMethodInOrder(method, MethodParams{{"turn_id", "t"}}));
    } catch (const FrappeException &) {
    } catch (const JsonTypeError &) {
    }
    return std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::shared_ptr<CannedHttpClient> &http = CannedHttpClient::instance();
    http->answerWith(cannedResponseOf(recordsOf(data, size)));
    const FrappeClient client(http);

    const std::optional<QJsonObject> started =
        replyOf(client, QStringLiteral("tavrik_ai.tavrik_ai.chat.send"), true);
    std::optional<QString> turnId;
    if (started) {
        turnId = RemoteTurn::startedTurnId(*started);
        require(!turnId || !turnId->isEmpty(), "a started turn has an identifier");
    }

    const std::optional<OrderedJsonValue> polled =
        orderedReplyOf(client, QStringLiteral("tavrik_ai.tavrik_ai.chat.result"));
    if (!polled)
        return 0;
    const QString expected = turnId.value_or(QStringLiteral("t-1"));
    const std::optional<OrderedJsonValue> result = RemoteTurn::turnResult(*polled, expected);
    if (!result)
        return 0;
    require(result->member(u"turn_id").value() == expected, "a result is of its own turn");
    const QJsonValue type = result->member(u"type").value();
    require(!type.isNull() && !type.isUndefined(), "a result carries a type");
    if (const std::optional<AssistantEvent> event = assistantEventFromJson(*result)) {
        const QString word = type.toString();
        require(isTerminal(*event) ==
                    (word == QLatin1String("done") || word == QLatin1String("error") ||
                     word == QLatin1String("needs_confirmation")),
                "done, error and needs_confirmation end a turn");
    }
    return 0;
}
