// The dashboard summary as the server sends it: the reply's `message` read into the figures and
// the attention items. A reply whose message is no object is refused before reading; a present
// field of the wrong type fails with JsonTypeError; nothing else may escape.
#include "core/api/http_response.h"
#include "core/api/json_type_error.h"
#include "features/dashboard/data/dashboard_repository.h"

#include "fuzz_input.h"

#include <QJsonObject>

using namespace tavrik;
using namespace tavrik::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QJsonValue reply = HttpResponse{200, {}, bytesOf(data, size)}.json();
    const QJsonValue message = reply.toObject().value(QStringLiteral("message"));
    if (!message.isObject())
        return 0;
    const QJsonObject object = message.toObject();
    DashboardSummary summary;
    try {
        summary = DashboardRepository::parse(object);
    } catch (const JsonTypeError &) {
        return 0;
    }
    const QJsonObject metrics = object.value(QStringLiteral("metrics")).toObject();
    require(summary.metrics().size() == metrics.size(), "every sent figure keeps its key");
    for (auto it = metrics.begin(); it != metrics.end(); ++it) {
        const std::optional<qint64> figure = summary[it.key()];
        const QVariant sent = it.value().toVariant();
        if (sent.typeId() == QMetaType::LongLong)
            require(figure == sent.toLongLong(), "a whole number is kept as it came");
        if (it.value().isBool() || it.value().isNull() || it.value().isArray() ||
            it.value().isObject())
            require(!figure, "a value of another kind is absent");
    }
    for (const AttentionItem &item : summary.attention())
        require(!item.subtitle || !item.subtitle->trimmed().isEmpty(), "no blank subtitle");
    return 0;
}
