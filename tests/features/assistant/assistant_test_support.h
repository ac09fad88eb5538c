#pragma once

#include "features/assistant/domain/assistant_event.h"
#include "features/assistant/domain/assistant_repository.h"

#include "support/collect_events.h"
#include "support/qt_printers.h"
#include "support/wait_for.h"

#include <QJsonObject>
#include <QStringList>

namespace tavrik::test {

// The conversations' entry of the tests that sign nobody in (threadStoreKeyProvider set to it).
inline const QString threadsKey = QStringLiteral("assistant.threads.test");

// One short line per event ("delta Hel", "done Hello", "failed offline", "confirm t1 c1,c2"),
// so tests compare whole turns at a glance.
inline QString describeEvent(const AssistantEvent &event)
{
    if (const auto *delta = std::get_if<AssistantDelta>(&event))
        return QStringLiteral("delta ") + delta->text;
    if (const auto *tool = std::get_if<AssistantToolActivity>(&event))
        return QStringLiteral("tool ") + tool->tool;
    if (const auto *confirmation = std::get_if<AssistantNeedsConfirmation>(&event)) {
        QStringList ids;
        for (const PendingToolCall &call : confirmation->calls)
            ids.append(call.id);
        return QStringLiteral("confirm ") + confirmation->turnId + QLatin1Char(' ') +
               ids.join(QLatin1Char(','));
    }
    if (const auto *done = std::get_if<AssistantDone>(&event)) {
        QString line = QStringLiteral("done");
        if (done->text)
            line += QLatin1Char(' ') + *done->text;
        if (done->card)
            line += QStringLiteral(" card=") + contextCardKindWire(*done->card);
        return line;
    }
    return QStringLiteral("failed ") +
           assistantFailureName(std::get<AssistantFailed>(event).reason);
}

inline QStringList describeEvents(const QList<AssistantEvent> &events)
{
    QStringList lines;
    for (const AssistantEvent &event : events)
        lines.append(describeEvent(event));
    return lines;
}

// The whole turn, described; throws what the stream fails with.
inline QStringList turnOf(AssistantEventStream stream, int timeoutMs = 5000)
{
    return describeEvents(awaitTask(collectEvents(std::move(stream)), timeoutMs));
}

// A server event object of a turn.
inline QJsonObject serverEvent(const QString &turnId, const QString &type, QJsonObject fields = {})
{
    fields.insert(QStringLiteral("turn_id"), turnId);
    fields.insert(QStringLiteral("type"), type);
    return fields;
}

} // namespace tavrik::test
