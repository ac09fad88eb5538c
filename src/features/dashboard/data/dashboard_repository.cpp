/*
 * Fetches the summary message through the client and turns its loosely typed JSON into a
 * DashboardSummary. Both ways in share one row reader and one assembly step: fetch() awaits the
 * rows over several turns, parse() reads them at once. In both, `user` is checked before the
 * attention rows are read, and the metrics are read last, once the rows are through.
 */
#include "features/dashboard/data/dashboard_repository.h"

#include "core/api/frappe_exception.h"
#include "core/api/http_client_providers.h"
#include "core/api/json_type_error.h"
#include "core/json/loose_date.h"
#include "core/json/loose_json.h"
#include "core/json/row_list.h"
#include "core/json/rows_over_turns.h"

#include <QJsonArray>

namespace tavrik {

namespace {

const QString unexpectedReply = QStringLiteral("Unexpected dashboard response.");

// A field that must be a text when present: null and absent give none, another kind fails.
std::optional<QString> textOrNull(const QJsonObject &object, const QString &key, const char *where)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        throw JsonTypeError(std::string(where) + ": `" + key.toStdString() + "` is not text");
    return value.toString();
}

DashboardSummary::Metrics readMetrics(const QJsonValue &value)
{
    // toObject() gives an empty object for a missing or mistyped value, so the metrics come out
    // empty instead of failing the load.
    DashboardSummary::Metrics metrics;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
        metrics.insert(it.key(), looseWholeNumber(it.value()));
    return metrics;
}

std::optional<AttentionItem> readAttention(const QJsonObject &element)
{
    // Every typed field is checked before an item is left out: a mistyped one fails the load.
    const std::optional<QString> kindText =
        textOrNull(element, QStringLiteral("kind"), "attention");
    const std::optional<QString> title = textOrNull(element, QStringLiteral("title"), "attention");
    const std::optional<QString> subtitle =
        textOrNull(element, QStringLiteral("subtitle"), "attention");
    // A missing kind and an unknown one both end as none here, and both drop the item below.
    const std::optional<AttentionKind> kind =
        kindText ? attentionKindFromWire(*kindText) : std::nullopt;
    if (!kind || !title)
        return std::nullopt;
    // A subtitle of nothing but whitespace counts as none; "  late  " becomes "late".
    std::optional<QString> trimmed;
    if (subtitle && !subtitle->trimmed().isEmpty())
        trimmed = subtitle->trimmed();
    std::optional<QDateTime> due;
    const QJsonValue dueValue = element.value(QStringLiteral("due"));
    // Undefined means that the key is absent; a null still goes through textForm and the date
    // parser. A value the parser rejects leaves the date empty and keeps the item.
    if (!dueValue.isUndefined()) {
        if (const std::optional<LooseDate> parsed = parseLooseDate(textForm(dueValue)))
            due = parsed->at;
    }
    return AttentionItem{*kind, textForm(element.value(QStringLiteral("name"))), *title, trimmed,
                         due};
}

const char *const attentionList = "attention items";

// The attention items of a summary message, to read at once or over turns.
QJsonArray attentionRows(const QJsonObject &message)
{
    // Called for its check alone: it throws on a mistyped `user`, and the text it returns is
    // dropped.
    textOrNull(message, QStringLiteral("user"), "dashboard summary");
    // toArray() gives an empty array when `attention` is missing or no array, so the summary then
    // simply has no items.
    return message.value(QStringLiteral("attention")).toArray();
}

DashboardSummary summaryOf(const QJsonObject &message, QList<AttentionItem> attention)
{
    return {readMetrics(message.value(QStringLiteral("metrics"))), std::move(attention)};
}

} // namespace

DashboardRepository::DashboardRepository(FrappeClient client)
    : m_client(std::move(client))
{
}

QCoro::Task<DashboardSummary> DashboardRepository::fetch() const
{
    const QJsonObject reply = co_await m_client.callMethod(summaryPath);
    const QJsonValue message = reply.value(QStringLiteral("message"));
    if (!message.isObject())
        throw ServerFailure(unexpectedReply);
    // The attention items a slice per turn: the server may send thousands.
    const QJsonObject summary = message.toObject();
    auto reading =
        readRowsOverTurns<AttentionItem>(attentionRows(summary), &readAttention, attentionList);
    QList<AttentionItem> attention = co_await std::move(reading);
    // The summary object is a local of the coroutine, so its metrics can still be read after the
    // wait for the rows.
    co_return summaryOf(summary, std::move(attention));
}

DashboardSummary DashboardRepository::parse(const QJsonObject &message)
{
    return summaryOf(
        message, readRows<AttentionItem>(attentionRows(message), &readAttention, attentionList));
}

Provider<std::shared_ptr<DashboardRepository>>
    dashboardRepositoryProvider("dashboardRepository", [](Ref &ref) {
        return std::make_shared<DashboardRepository>(ref.watch(frappeClientProvider));
    });

} // namespace tavrik
