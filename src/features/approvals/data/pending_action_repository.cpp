#include "features/approvals/data/pending_action_repository.h"

#include "core/api/http_client_providers.h"
#include "core/json/loose_date.h"
#include "core/json/loose_json.h"
#include "core/json/ordered_json_value.h"
#include "core/json/row_list.h"

#include <QJsonArray>

#include <initializer_list>

namespace tavrik {

namespace {

// A value as text for the preview and the row's texts: none for null or missing; a text as it
// is, anything else in its text form; trimmed, and none when nothing is left.
std::optional<QString> cleanedText(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    const QString text = textForm(value).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// A value the server sent as a JSON number, for the list to show in the language's pattern; a
// preview's text of digits (a code, an account) is shown as sent.
std::optional<double> numberOf(const QJsonValue &value)
{
    return value.isDouble() ? std::optional(value.toDouble()) : std::nullopt;
}

// The first of the keys whose value is not null (a blank text stops the search too).
OrderedJsonValue firstPresent(const OrderedJsonValue &object,
                              std::initializer_list<const char16_t *> keys)
{
    for (const char16_t *key : keys) {
        OrderedJsonValue value = object.member(QStringView(key));
        if (!value.isNull() && !value.isUndefined())
            return value;
    }
    return {};
}

QList<ActionPreviewField> fieldsOfList(const OrderedJsonValue &list)
{
    QList<ActionPreviewField> fields;
    for (const OrderedJsonValue &element : list.elements()) {
        if (!element.isObject())
            continue;
        const std::optional<QString> label = cleanedText(
            firstPresent(element, {u"label", u"field", u"title", u"name", u"key"}).value());
        const QJsonValue raw = firstPresent(element, {u"value", u"new", u"val"}).value();
        const std::optional<QString> value = cleanedText(raw);
        if (label && value)
            fields.append({*label, *value, numberOf(raw)});
    }
    return fields;
}

// In the map's order, as the server wrote it.
QList<ActionPreviewField> fieldsOfMap(const OrderedJsonValue &map)
{
    QList<ActionPreviewField> fields;
    for (const auto &[key, member] : map.members()) {
        const std::optional<QString> label = cleanedText(QJsonValue(key));
        const std::optional<QString> value = cleanedText(member.value());
        if (label && value)
            fields.append({*label, *value, numberOf(member.value())});
    }
    return fields;
}

std::optional<ActionPreview> previewOf(const OrderedJsonValue &decoded)
{
    if (decoded.isArray()) {
        QList<ActionPreviewField> fields = fieldsOfList(decoded);
        if (fields.isEmpty())
            return std::nullopt;
        return ActionPreview{std::nullopt, std::move(fields)};
    }
    if (!decoded.isObject())
        return std::nullopt;
    const OrderedJsonValue nested = decoded.member(u"preview");
    if (!nested.isNull() && !nested.isUndefined()) {
        std::optional<ActionPreview> inner =
            nested.isString() ? PendingActionRepository::parsePreview(nested.value())
                              : previewOf(nested);
        if (inner && inner->isNotEmpty())
            return inner;
    }
    const std::optional<QString> title = cleanedText(
        firstPresent(decoded, {u"title", u"summary", u"description", u"message"}).value());
    const OrderedJsonValue rows = firstPresent(decoded, {u"fields", u"changes", u"items", u"rows"});
    QList<ActionPreviewField> fields;
    if (rows.isArray())
        fields = fieldsOfList(rows);
    else if (rows.isObject())
        fields = fieldsOfMap(rows);
    if (!title && fields.isEmpty())
        return std::nullopt;
    return ActionPreview{title, std::move(fields)};
}

} // namespace

PendingActionRepository::PendingActionRepository(FrappeClient client)
    : m_client(std::move(client))
{
}

QCoro::Task<ListPage<PendingAction>>
PendingActionRepository::fetchPage(int offset, std::optional<PendingActionStatus> status) const
{
    QList<FrappeFilter> filters;
    if (status)
        filters.append(FrappeFilter(QStringLiteral("status"), QStringLiteral("="),
                                    pendingActionStatusWire(*status)));
    const FrappeQuery query({QStringLiteral("name"), QStringLiteral("status"),
                             QStringLiteral("agent_skill"), QStringLiteral("entity_type"),
                             QStringLiteral("entity_name"), QStringLiteral("action_class"),
                             QStringLiteral("expires_at"), QStringLiteral("resolved_by"),
                             QStringLiteral("resolved_at"), QStringLiteral("display_data")},
                            filters, QStringLiteral("creation asc"), offset, pageSize);
    const QJsonArray rows = co_await m_client.getRows(doctype, query);
    co_return readListPage<PendingAction>(rows, &fromJson, "pending actions");
}

QCoro::Task<> PendingActionRepository::approve(QString name) const
{
    co_await m_client.runDocMethod(name, QStringLiteral("approve"));
}

QCoro::Task<> PendingActionRepository::reject(QString name, std::optional<QString> reason) const
{
    const QString trimmed = reason.value_or(QString()).trimmed();
    std::optional<QJsonValue> args;
    if (!trimmed.isEmpty())
        args = QJsonObject{{QStringLiteral("reason"), trimmed}};
    co_await m_client.runDocMethod(name, QStringLiteral("reject"), args);
}

PendingAction PendingActionRepository::fromJson(const QJsonObject &row)
{
    PendingAction action;
    // Every decision is sent by the name, and a status that is no text is no state to decide
    // on: such a row is left out of its list rather than offered.
    const std::optional<QString> name = scalarTextForm(row.value(QStringLiteral("name")));
    if (!name)
        throw UnreadableRow("pending action: no `name`");
    action.name = *name;
    const QJsonValue status = row.value(QStringLiteral("status"));
    if (!status.isString() && !status.isNull() && !status.isUndefined())
        throw UnreadableRow("pending action: `status` is not text");
    action.status = pendingActionStatusFromWire(status.isString() ? std::optional(status.toString())
                                                                  : std::nullopt);
    // The row's own texts are texts: a list or a map there reads as absent, never as its JSON
    // (only the preview's values, which may be lists, are shown in that form).
    action.agentSkill =
        filledTextForm(row.value(QStringLiteral("agent_skill"))).value_or(QString());
    action.entityType = filledTextForm(row.value(QStringLiteral("entity_type")));
    action.entityName = filledTextForm(row.value(QStringLiteral("entity_name")));
    // The server writes the expiry without a zone: a time of the device's own zone.
    const QJsonValue expiry = row.value(QStringLiteral("expires_at"));
    if (!expiry.isNull() && !expiry.isUndefined()) {
        if (const std::optional<LooseDate> parsed = parseLooseDate(textForm(expiry)))
            action.expiry = parsed->at;
    }
    const QJsonValue preview = row.value(QStringLiteral("preview"));
    action.preview = parsePreview(!preview.isNull() && !preview.isUndefined()
                                      ? preview
                                      : row.value(QStringLiteral("display_data")));
    return action;
}

std::optional<ActionPreview> PendingActionRepository::parsePreview(const QJsonValue &value)
{
    if (!value.isString())
        return previewOf(OrderedJsonValue(value));
    // A JSON text, read with its keys in order: a map of changes is shown in the server's order.
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const std::optional<OrderedJsonValue> decoded = OrderedJsonValue::fromJson(text.toUtf8());
    return decoded ? previewOf(*decoded) : std::nullopt;
}

Provider<std::shared_ptr<PendingActionRepository>>
    pendingActionRepositoryProvider("pendingActionRepository", [](Ref &ref) {
        return std::make_shared<PendingActionRepository>(ref.watch(frappeClientProvider));
    });

} // namespace tavrik
