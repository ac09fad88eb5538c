#pragma once

#include "core/async/event_stream.h"
#include "features/assistant/domain/assistant_event.h"
#include "features/assistant/domain/chat_message.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

namespace tavrik {

// One turn of the assistant as the application sees it: its events in order, then the end.
using AssistantEventStream = EventStream<AssistantEvent>;

// What answers the user's questions: the company server's assistant or the one on the device.
class AssistantRepository
{
public:
    virtual ~AssistantRepository() = default;

    // A turn for a new question; `history` is the open conversation, the question included.
    virtual AssistantEventStream send(QList<ChatMessage> history, QString text) = 0;

    // The continuation after the user approved these calls. Ends at once without events unless
    // the assistant ever asks for confirmation.
    virtual AssistantEventStream confirm(QStringList callIds, QList<ChatMessage> history,
                                         QString message, QString turnId)
    {
        Q_UNUSED(callIds);
        Q_UNUSED(history);
        Q_UNUSED(message);
        Q_UNUSED(turnId);
        return AssistantEventStream::ended();
    }

    // Tells the assistant the user declined these calls; does nothing unless it asks for
    // confirmation.
    virtual QCoro::Task<> reject(QStringList callIds)
    {
        Q_UNUSED(callIds);
        co_return;
    }
};

} // namespace tavrik
