#pragma once

#include "core/api/frappe_client.h"
#include "core/api/method_params.h"
#include "core/time/one_shot_timers.h"
#include "features/assistant/data/assistant_channel.h"
#include "features/assistant/domain/assistant_repository.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>

namespace tavrik {

// How long a turn of the server's assistant may take and how often its result is asked for.
struct RemoteTurnTimings
{
    // From the turn identifier to its first sign of life, and from each to the next: a turn
    // that long without an event or an answered poll has lost its server.
    std::chrono::milliseconds silenceTimeout;
    std::chrono::milliseconds pollInterval;
    std::chrono::milliseconds turnTimeout; // from the turn identifier to its end
    // What the waits run on; tests step them instead of waiting minutes.
    OneShotTimers timers = preciseTimers();
};

// One turn of the server's assistant. The server answers the starting call with a turn
// identifier and then pushes the answer's event objects over the channel, and also hands them out
// one at a time through its result method, which the turn polls. Both sources feed one stream;
// objects that arrive before the identifier is known are held back and replayed. The first
// terminal object, the silence time-out or the overall time-out ends the turn; so does the
// consumer cancelling the stream. A poll the server answers, even with nothing yet, shows it is
// still there: only a server that answers nothing for the silence time-out ends the turn early. The
// object deletes itself once the turn has ended.
class RemoteTurn : public QObject
{
    Q_OBJECT

public:
    // Subscribes to the channel, then POSTs `body` to the server method `method`.
    static AssistantEventStream start(RemoteTurnTimings timings, FrappeClient client,
                                      std::shared_ptr<AssistantChannel> channel, QString method,
                                      MethodParams body);

    // The turn identifier in the starting call's reply: `message.turn_id` when it is a text
    // with something in it.
    static std::optional<QString> startedTurnId(const QJsonObject &reply);
    // The object a result reply hands out for the turn: its `message` when that is an object
    // naming this turn and carrying a type; none otherwise (nothing new yet, or another turn).
    static std::optional<OrderedJsonValue> turnResult(const OrderedJsonValue &reply,
                                                      const QString &turnId);

private:
    RemoteTurn(RemoteTurnTimings timings, FrappeClient client, EventSink<AssistantEvent> sink);

    static QCoro::Task<> run(QPointer<RemoteTurn> self, FrappeClient client,
                             std::shared_ptr<AssistantChannel> channel, QString method,
                             MethodParams body);
    static QCoro::Task<> recover(QPointer<RemoteTurn> self, FrappeClient client, QString turnId);

    void subscribe(std::shared_ptr<ChannelEventStream> events);
    void onChannelObject(const OrderedJsonValue &object);
    void onStartFailed(std::exception_ptr failure);
    void onIdentified(const QString &turnId);
    void handle(const OrderedJsonValue &object);
    void showedLife();
    void schedulePoll();
    void poll();
    void fail(AssistantFailure reason);
    void end(std::exception_ptr error = nullptr);

    const RemoteTurnTimings m_timings;
    const FrappeClient m_client;
    EventSink<AssistantEvent> m_sink;
    std::optional<QString> m_turnId;
    QList<OrderedJsonValue> m_early; // channel objects received before the identifier was known
    bool m_handledAny = false;
    bool m_pollInFlight = false;
    bool m_ended = false;
    std::unique_ptr<OneShotTimer> m_silenceTimer;
    std::unique_ptr<OneShotTimer> m_turnTimer;
    std::unique_ptr<OneShotTimer> m_pollTimer;
    std::shared_ptr<ChannelEventStream> m_events;
    QList<QMetaObject::Connection> m_subscription;
};

} // namespace tavrik
