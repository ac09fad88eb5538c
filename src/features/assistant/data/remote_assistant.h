#pragma once

#include "core/api/frappe_client.h"
#include "features/assistant/data/assistant_channel.h"
#include "features/assistant/data/remote_turn.h"
#include "features/assistant/domain/assistant_repository.h"

#include <chrono>
#include <memory>

namespace tavrik {

// The company server's assistant: each question or confirmation starts a turn with one server
// call and follows it over the channel and the result poll. Holds nothing between turns.
class RemoteAssistant : public AssistantRepository
{
public:
    static constexpr std::chrono::milliseconds defaultSilenceTimeout{45000};
    static constexpr std::chrono::milliseconds defaultPollInterval{2000};
    static constexpr std::chrono::milliseconds defaultTurnTimeout{300000};

    RemoteAssistant(std::chrono::milliseconds silenceTimeout,
                    std::chrono::milliseconds pollInterval, std::chrono::milliseconds turnTimeout,
                    FrappeClient client, std::shared_ptr<AssistantChannel> channel,
                    OneShotTimers timers = preciseTimers());

    const RemoteTurnTimings &timings() const { return m_timings; }

    AssistantEventStream send(QList<ChatMessage> history, QString text) override;
    AssistantEventStream confirm(QStringList callIds, QList<ChatMessage> history, QString message,
                                 QString turnId) override;
    // Completes when the server has answered; its failures reach the caller.
    QCoro::Task<> reject(QStringList callIds) override;

private:
    const RemoteTurnTimings m_timings;
    const FrappeClient m_client;
    const std::shared_ptr<AssistantChannel> m_channel;
};

} // namespace tavrik
