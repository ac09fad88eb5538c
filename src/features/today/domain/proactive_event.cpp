/*
 * Reads loosely shaped JSON into events and gives each severity its label, intent and icon.
 * Reading drops what it cannot use instead of failing: a fromJson that refuses its value returns
 * none, and the caller leaves that part out. pendingEventRows() and pendingEventOf() are kept
 * apart so that the same rules serve readPendingEvents() and a reader that spreads the rows over
 * turns.
 */
#include "features/today/domain/proactive_event.h"

#include "core/json/loose_json.h"
#include "core/json/row_list.h"
#include "core/navigation/routes.h"
#include "l10n/app_localizations.h"

#include <QJsonArray>
#include <QJsonObject>

namespace tavrik {

namespace {

// The value's text form, with none for an absent or null value and for an empty text.
std::optional<QString> nonEmptyText(const QJsonObject &object, const QString &key)
{
    std::optional<QString> text = jsonTextForm(object.value(key));
    // Nothing is trimmed, so a text of one blank counts as present.
    if (text && text->isEmpty())
        return std::nullopt;
    return text;
}

} // namespace

EventSeverity eventSeverityFromWire(const std::optional<QString> &text)
{
    // No text becomes an empty word, which matches neither case and ends as medium, as does an
    // unknown word such as "critical".
    const QString word = text ? text->trimmed().toLower() : QString();
    if (word == QLatin1String("high"))
        return EventSeverity::high;
    if (word == QLatin1String("low"))
        return EventSeverity::low;
    return EventSeverity::medium;
}

QString eventSeverityLabel(EventSeverity severity, const AppLocalizations &l10n)
{
    // There is no default label here or in the next two switches, so a compiler that warns of
    // unhandled values points to them when a severity is added. Medium leaves the switch and takes
    // the return below it.
    switch (severity) {
    case EventSeverity::high:
        return l10n.todayEventUrgent();
    case EventSeverity::low:
        return l10n.todayEventInfo();
    case EventSeverity::medium:
        break;
    }
    return l10n.todayEventAttention();
}

StatusIntent eventSeverityIntent(EventSeverity severity)
{
    switch (severity) {
    case EventSeverity::high:
        return StatusIntent::danger;
    case EventSeverity::low:
        return StatusIntent::neutral;
    case EventSeverity::medium:
        break;
    }
    return StatusIntent::warning;
}

char32_t eventSeverityIcon(EventSeverity severity)
{
    switch (severity) {
    case EventSeverity::high:
        return 63670;
    case EventSeverity::low:
        return 59534;
    case EventSeverity::medium:
        break;
    }
    return 61398;
}

std::optional<EventSubject> EventSubject::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    std::optional<QString> doctype = nonEmptyText(object, QStringLiteral("doctype"));
    std::optional<QString> name = nonEmptyText(object, QStringLiteral("name"));
    // Half a subject is no subject; the event itself is still kept, without one.
    if (!doctype || !name)
        return std::nullopt;
    return EventSubject{std::move(*doctype), std::move(*name)};
}

std::optional<QString> EventSubject::route() const
{
    // The names are compared exactly, case included, so "sales order" gives no route. Some screens
    // answer to two names, and the caller must handle a document with none.
    if (doctype == QLatin1String("Sales Order"))
        return Routes::order(name);
    if (doctype == QLatin1String("Work Order"))
        return Routes::workOrder(name);
    if (doctype == QLatin1String("CRM Deal") || doctype == QLatin1String("Deal"))
        return Routes::deal(name);
    if (doctype == QLatin1String("CRM Lead") || doctype == QLatin1String("Lead"))
        return Routes::lead(name);
    if (doctype == QLatin1String("CRM Organization") || doctype == QLatin1String("Customer"))
        return Routes::customer(name);
    if (doctype == QLatin1String("Item"))
        return Routes::stockItem(name);
    return std::nullopt;
}

std::optional<EventAction> EventAction::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    std::optional<QString> id = nonEmptyText(object, QStringLiteral("id"));
    std::optional<QString> label = nonEmptyText(object, QStringLiteral("label"));
    if (!id || !label)
        return std::nullopt;
    return EventAction{std::move(*id), std::move(*label)};
}

std::optional<ProactiveEvent> ProactiveEvent::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    std::optional<QString> id = nonEmptyText(object, QStringLiteral("id"));
    // The identifier is the one thing an event cannot do without: events are compared and
    // dismissed by it.
    if (!id)
        return std::nullopt;
    ProactiveEvent event;
    event.id = std::move(*id);
    event.severity = eventSeverityFromWire(jsonTextForm(object.value(QStringLiteral("severity"))));
    // An absent title becomes an empty text, while an absent detail stays none.
    event.title = jsonTextForm(object.value(QStringLiteral("title"))).value_or(QString());
    event.detail = jsonTextForm(object.value(QStringLiteral("detail")));
    event.subject = EventSubject::fromJson(object.value(QStringLiteral("subject")));
    // Anything but an array converts to an empty one, so the loop does not run. Of three actions
    // where the second has no label, the first and third are kept, in that order.
    for (const QJsonValue &element : object.value(QStringLiteral("actions")).toArray()) {
        if (std::optional<EventAction> action = EventAction::fromJson(element))
            event.actions.append(std::move(*action));
    }
    return event;
}

QJsonArray pendingEventRows(const QJsonValue &body)
{
    // Each step turns a wrong shape into an empty one: a body that is no object has no `events`,
    // and a missing or non-array `events` gives no rows.
    return body.toObject().value(QStringLiteral("events")).toArray();
}

std::optional<ProactiveEvent> pendingEventOf(const QJsonObject &row)
{
    // The row is wrapped as a value again, so the object check passes and only a missing or empty
    // identifier can refuse it.
    return ProactiveEvent::fromJson(row);
}

QList<ProactiveEvent> readPendingEvents(const QJsonValue &body)
{
    // Reads all the rows within this one call, so a long list holds up the thread until it is
    // done.
    return readRows<ProactiveEvent>(pendingEventRows(body), &pendingEventOf, pendingEventsList);
}

} // namespace tavrik
