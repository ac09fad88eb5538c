#include "features/approvals/data/pending_action_repository.h"

#include "core/api/http_client_providers.h"
#include "core/json/loose_date.h"
#include "core/json/loose_json.h"
#include "core/json/row_list.h"

#include <QJsonArray>
#include <QJsonDocument>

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

// A value the server sent as a JSON number, for the list to show in the language's pattern.
std::optional<double> numberOf(const QJsonValue &value)
{
    return value.isDouble() ? std::optional(value.toDouble()) : std::nullopt;
}

// The first of the keys whose value is not null (a blank text stops the search too).
QJsonValue firstPresent(const QJsonObject &object, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        const QJsonValue value = object.value(QLatin1String(key));
        if (!value.isNull() && !value.isUndefined())
            return value;
    }
    return QJsonValue(QJsonValue::Undefined);
}

QList<ActionPreviewField> fieldsOfList(const QJsonArray &list)
{
    QList<ActionPreviewField> fields;
    for (const QJsonValue &element : list) {
        if (!element.isObject())
            continue;
        const QJsonObject object = element.toObject();
        const std::optional<QString> label =
            cleanedText(firstPresent(object, {"label", "field", "title", "name", "key"}));
        const QJsonValue raw = firstPresent(object, {"value", "new", "val"});
        const std::optional<QString> value = cleanedText(raw);
        if (label && value)
            fields.append({*label, *value, numberOf(raw)});
    }
    return fields;
}

QList<ActionPreviewField> fieldsOfMap(const QJsonObject &map)
{
    QList<ActionPreviewField> fields;
    for (auto it = map.begin(); it != map.end(); ++it) {
        const std::optional<QString> label = cleanedText(QJsonValue(it.key()));
        const std::optional<QString> value = cleanedText(it.value());
        if (label && value)
            fields.append({*label, *value, numberOf(it.value())});
    }
    return fields;
}

} // namespace

PendingActionRepository::PendingActionRepository(FrappeClient client)
    : m_client(std::move(client))
{
}

QCoro::Task<QList<PendingAction>>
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
    const QList<QJsonObject> rows = co_await m_client.getList(doctype, query);
    co_return readRows<PendingAction>(rows, &fromJson, "pending actions");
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
    QJsonValue decoded = value;
    if (value.isString()) {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return std::nullopt;
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
        if (error.error != QJsonParseError::NoError)
            return std::nullopt;
        decoded = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    }
    if (decoded.isArray()) {
        QList<ActionPreviewField> fields = fieldsOfList(decoded.toArray());
        if (fields.isEmpty())
            return std::nullopt;
        return ActionPreview{std::nullopt, std::move(fields)};
    }
    if (!decoded.isObject())
        return std::nullopt;
    const QJsonObject object = decoded.toObject();
    const QJsonValue nested = object.value(QStringLiteral("preview"));
    if (!nested.isNull() && !nested.isUndefined()) {
        if (std::optional<ActionPreview> inner = parsePreview(nested); inner && inner->isNotEmpty())
            return inner;
    }
    const std::optional<QString> title =
        cleanedText(firstPresent(object, {"title", "summary", "description", "message"}));
    const QJsonValue rows = firstPresent(object, {"fields", "changes", "items", "rows"});
    QList<ActionPreviewField> fields;
    if (rows.isArray())
        fields = fieldsOfList(rows.toArray());
    else if (rows.isObject())
        fields = fieldsOfMap(rows.toObject());
    if (!title && fields.isEmpty())
        return std::nullopt;
    return ActionPreview{title, std::move(fields)};
}

Provider<std::shared_ptr<PendingActionRepository>>
    pendingActionRepositoryProvider("pendingActionRepository", [](Ref &ref) {
        return std::make_shared<PendingActionRepository>(ref.watch(frappeClientProvider));
    });

} // namespace tavrik
