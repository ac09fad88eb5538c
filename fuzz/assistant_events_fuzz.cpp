// What the server's assistant sends: the information reply of chat.info (its site and event
// name, from which the channel's address is made), the event objects of a turn as the channel
// and the result method deliver them, and the error texts the channel traces.
#include "core/api/http_response.h"
#include "features/assistant/data/assistant_info.h"
#include "features/assistant/data/frappe_socket_channel.h"
#include "features/assistant/domain/assistant_event.h"

#include "fuzz_input.h"

using namespace tavrik;
using namespace tavrik::fuzz;

namespace {

const QString serverUrl = QStringLiteral("https://erp.example.com");

void readEvent(const OrderedJsonValue &ordered)
{
    const QJsonObject object = ordered.value().toObject();
    const std::optional<AssistantEvent> event = assistantEventFromJson(ordered);
    if (!event)
        return;
    if (const auto *delta = std::get_if<AssistantDelta>(&*event))
        require(!delta->text.isEmpty(), "a delta is never empty");
    const QString type = object.value(QLatin1String("type")).toString();
    const bool endsTurn = type == QLatin1String("done") || type == QLatin1String("error") ||
                          type == QLatin1String("needs_confirmation");
    require(isTerminal(*event) == endsTurn, "done, error and needs_confirmation end a turn");
}

void readInfo(const QJsonObject &message)
{
    const AssistantInfo info = AssistantInfo::fromJson(message);
    // The site only names the path: the channel, which carries the credentials, stays on the
    // server the user signed in to.
    const QUrl endpoint = FrappeSocketChannel::endpointFor(serverUrl, info.site);
    require(endpoint.host() == QLatin1String("erp.example.com"),
            "the channel connects to the signed-in server");
    FrappeSocketChannel::originOf(endpoint);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = bytesOf(data, size);
    const QJsonValue body = HttpResponse{200, {}, bytes}.json();
    FrappeSocketChannel::summarise(body);
    if (!body.isObject())
        return 0;
    const OrderedJsonValue ordered = OrderedJsonValue::fromJson(bytes).value_or(OrderedJsonValue());
    require(ordered.value() == body, "the ordered reader reads the value the parser reads");
    readEvent(ordered);
    const OrderedJsonValue message = ordered.member(u"message");
    if (message.isObject()) {
        readEvent(message);
        readInfo(message.value().toObject());
    }
    return 0;
}
