/*
 * Translates the assistant's operations into server method calls. Questions and confirmations each
 * hand their method name and parameters to RemoteTurn::start, which returns the event stream,
 * while a rejection is a plain awaited call without a stream. The timings, client and channel are
 * fixed at construction and shared by the turns, so one turn leaves nothing behind for the next.
 */
#include "features/assistant/data/remote_assistant.h"

#include <QJsonArray>
#include <QJsonObject>

#include <stdexcept>

namespace tavrik {

namespace {

const QString sendMethod = QStringLiteral("tavrik_ai.tavrik_ai.chat.send");
const QString confirmMethod = QStringLiteral("tavrik_ai.tavrik_ai.chat.confirm");
const QString rejectMethod = QStringLiteral("tavrik_ai.tavrik_ai.chat.reject");

// The conversation as the server reads it; messages without text (such as failed answers) are
// left out, the others go as stored.
QJsonArray historyOf(const QList<ChatMessage> &messages)
{
    QJsonArray history;
    for (const ChatMessage &message : messages) {
        // Trimming serves the test alone: a body of blanks is skipped, but " hi " is sent with its
        // blanks.
        if (message.body.trimmed().isEmpty())
            continue;
        history.append(QJsonObject{{QStringLiteral("role"), chatRoleWire(message.role)},
                                   {QStringLiteral("text"), message.body}});
    }
    return history;
}

// Built outside the coroutine: g++ 12 cannot put such a list into a coroutine frame.
MethodParams callIdsParams(const QStringList &callIds)
{
    return {{QStringLiteral("call_ids"), QJsonArray::fromStringList(callIds)}};
}

} // namespace

RemoteAssistant::RemoteAssistant(std::chrono::milliseconds silenceTimeout,
                                 std::chrono::milliseconds pollInterval,
                                 std::chrono::milliseconds turnTimeout, FrappeClient client,
                                 std::shared_ptr<AssistantChannel> channel, OneShotTimers timers)
    : m_timings{silenceTimeout, pollInterval, turnTimeout, std::move(timers)}
    , m_client(std::move(client))
    , m_channel(std::move(channel))
{
    // Tests the member, since the parameter has been moved from by now. Failing here keeps a
    // missing channel from surfacing later, in the middle of a turn.
    if (!m_channel)
        throw std::invalid_argument("the server's assistant needs a channel");
}

AssistantEventStream RemoteAssistant::send(QList<ChatMessage> history, QString text)
{
    // The question travels apart from the history, which is sent as the caller passed it, less the
    // blank messages; nothing here removes the question if the history already contains it.
    return RemoteTurn::start(m_timings, m_client, m_channel, sendMethod,
                             MethodParams{{QStringLiteral("message"), text},
                                          {QStringLiteral("history"), historyOf(history)}});
}

AssistantEventStream RemoteAssistant::confirm(QStringList callIds, QList<ChatMessage> history,
                                              QString message, QString turnId)
{
    // Carries the identifier of the turn that is being confirmed and the calls concerned, yet
    // follows the outcome as a new turn with its own stream. An empty list of calls is sent as an
    // empty array.
    return RemoteTurn::start(
        m_timings, m_client, m_channel, confirmMethod,
        MethodParams{{QStringLiteral("turn_id"), turnId},
                     {QStringLiteral("call_ids"), QJsonArray::fromStringList(callIds)},
                     {QStringLiteral("message"), message},
                     {QStringLiteral("history"), historyOf(history)}});
}

QCoro::Task<> RemoteAssistant::reject(QStringList callIds)
{
    const FrappeClient client = m_client; // the call may outlive this assistant
    co_await client.callMethod(rejectMethod, callIdsParams(callIds), true);
}

} // namespace tavrik
