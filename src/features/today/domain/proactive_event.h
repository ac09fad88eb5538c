#pragma once

#include "core/status/status_intent.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace tavrik {

class AppLocalizations;

// How pressing an event is.
enum class EventSeverity { high, medium, low };

// "high" and "low" (any case, blanks around) are themselves; anything else is medium.
EventSeverity eventSeverityFromWire(const std::optional<QString> &text);
QString eventSeverityLabel(EventSeverity severity, const AppLocalizations &l10n);
StatusIntent eventSeverityIntent(EventSeverity severity);
char32_t eventSeverityIcon(EventSeverity severity);

// The document an event is about.
struct EventSubject
{
    QString doctype;
    QString name;

    // None unless an object with a non-empty `doctype` and `name`.
    static std::optional<EventSubject> fromJson(const QJsonValue &value);

    // The path of the subject's screen, for the doctypes that have one.
    std::optional<QString> route() const;

    friend bool operator==(const EventSubject &, const EventSubject &) = default;
};

// A button the server offers on an event.
struct EventAction
{
    QString id;
    QString label;

    // None unless an object with a non-empty `id` and `label`.
    static std::optional<EventAction> fromJson(const QJsonValue &value);

    friend bool operator==(const EventAction &, const EventAction &) = default;
};

// A notice the server raised by itself about the company's work. Texts are kept as sent, blanks
// included. Two events are the same event when their identifiers are.
struct ProactiveEvent
{
    QString id;
    EventSeverity severity = EventSeverity::medium;
    QString title;
    std::optional<QString> detail; // an empty one is kept, and not shown
    std::optional<EventSubject> subject;
    QList<EventAction> actions;

    // None for anything but an object with a non-empty identifier.
    static std::optional<ProactiveEvent> fromJson(const QJsonValue &value);

    friend bool operator==(const ProactiveEvent &a, const ProactiveEvent &b)
    {
        return a.id == b.id;
    }
};

// The events of a pending-events reply body: its `events` list, refused elements dropped, in
// the server's order; any other shape has none.
QList<ProactiveEvent> readPendingEvents(const QJsonValue &body);
// What readPendingEvents reads, for a reader that reads the rows over turns: the rows, each row,
// and the list's name in the log.
QJsonArray pendingEventRows(const QJsonValue &body);
std::optional<ProactiveEvent> pendingEventOf(const QJsonObject &row);
inline constexpr char pendingEventsList[] = "proactive events";

} // namespace tavrik
