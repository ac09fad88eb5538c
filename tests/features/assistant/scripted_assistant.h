#pragma once

#include "core/api/frappe_exception.h"
#include "features/assistant/domain/assistant_repository.h"

#include <optional>

namespace tavrik::test {

// An assistant whose turns the test plays event by event; it records what it was asked.
class ScriptedAssistant : public AssistantRepository
{
public:
    struct Call
    {
        QString kind; // "send", "confirm" or "reject"
        QStringList callIds;
        QList<ChatMessage> history;
        QString text; // the question, or the last question sent with a confirmation
        QString turnId;
    };

    QList<Call> calls;
    std::optional<EventSink<AssistantEvent>> turn; // the latest turn's producing end
    bool rejectFails = false;

    AssistantEventStream send(QList<ChatMessage> history, QString text) override
    {
        calls.append({QStringLiteral("send"), {}, history, text, {}});
        return open();
    }
    AssistantEventStream confirm(QStringList callIds, QList<ChatMessage> history, QString message,
                                 QString turnId) override
    {
        calls.append({QStringLiteral("confirm"), callIds, history, message, turnId});
        return open();
    }
    QCoro::Task<> reject(QStringList callIds) override
    {
        calls.append({QStringLiteral("reject"), callIds, {}, {}, {}});
        if (rejectFails)
            throw ServerFailure();
        co_return;
    }

    // Plays these events and ends the latest turn.
    void play(const QList<AssistantEvent> &events, bool end = true)
    {
        for (const AssistantEvent &event : events)
            turn->add(event);
        if (end)
            turn->close();
    }

private:
    AssistantEventStream open()
    {
        auto [stream, sink] = AssistantEventStream::create();
        turn = sink;
        return std::move(stream);
    }
};

} // namespace tavrik::test
