/*
 * Runs one assistant turn by merging pushed channel objects and polled results into one event
 * stream. Control passes from start to the coroutine run, which subscribes, makes the call and
 * hands the identifier to onIdentified; from there the timers and poll take over. Objects of both
 * sources meet in handle, and the turn stops through end, guarded by m_ended. The coroutines and
 * the cancel handler hold the turn by QPointer, because it deletes itself.
 */
#include "features/assistant/data/remote_turn.h"

#include "core/api/frappe_exception.h"
#include "core/logging/describe_error.h"

#include <QDebug>
#include <QJsonValue>

namespace tavrik {

namespace {

const QString resultMethod = QStringLiteral("tavrik_ai.tavrik_ai.chat.result");

// Gives a null string when the identifier is missing or not a text. That cannot match a started
// turn, since startedTurnId refuses an empty identifier.
QString turnIdOf(const OrderedJsonValue &object)
{
    const QJsonValue turnId = object.value().toObject().value(QLatin1String("turn_id"));
    return turnId.isString() ? turnId.toString() : QString();
}

// Looks at the raw type, not at the parsed event. These three texts are the ones
// assistantEventFromJson turns into terminal events, so a new terminal type has to be added in
// both places.
bool isTerminalType(const OrderedJsonValue &object)
{
    const QString type = object.value().toObject().value(QLatin1String("type")).toString();
    return type == QLatin1String("done") || type == QLatin1String("error") ||
           type == QLatin1String("needs_confirmation");
}

// Built outside the coroutine: g++ 12 cannot put such a list into a coroutine frame.
MethodParams resultParams(const QString &turnId)
{
    return {{QStringLiteral("turn_id"), turnId}};
}

} // namespace

AssistantEventStream RemoteTurn::start(RemoteTurnTimings timings, FrappeClient client,
                                       std::shared_ptr<AssistantChannel> channel, QString method,
                                       MethodParams body)
{
    auto [stream, sink] = AssistantEventStream::create();
    QPointer<RemoteTurn> turn = new RemoteTurn(timings, client, sink);
    sink.onCancel([turn] {
        if (turn)
            turn->end();
    });
    // A QCoro task starts running at once, so subscribing is tried before start returns. The
    // arguments go by value because they must live in the coroutine frame across the await.
    run(turn, std::move(client), std::move(channel), std::move(method), std::move(body));
    return std::move(stream);
}

RemoteTurn::RemoteTurn(RemoteTurnTimings timings, FrappeClient client,
                       EventSink<AssistantEvent> sink)
    : m_timings(timings)
    , m_client(std::move(client))
    , m_sink(std::move(sink))
{
}

QCoro::Task<> RemoteTurn::run(QPointer<RemoteTurn> self, FrappeClient client,
                              std::shared_ptr<AssistantChannel> channel, QString method,
                              MethodParams body)
{
    // Subscribe before the starting call, so no event of this turn can slip past. A channel
    // still connecting is not waited for: the result poll brings the answer meanwhile.
    try {
        self->subscribe(channel->openEvents());
    } catch (...) {
        qDebug().noquote().nospace()
            << "Assistant channel unavailable: " << describeError(std::current_exception());
    }

    QJsonObject reply;
    std::exception_ptr failure;
    try {
        reply = co_await client.callMethod(method, body, true);
    } catch (...) {
        failure = std::current_exception();
    }
    // The consumer may have cancelled during the await, which ends the turn and then deletes it.
    // The exception was stored rather than handled in the catch so that both outcomes pass this
    // check before self is used.
    if (!self || self->m_ended)
        co_return;
    if (failure) {
        self->onStartFailed(failure);
        co_return;
    }
    const std::optional<QString> turnId = startedTurnId(reply);
    if (!turnId) {
        self->fail(AssistantFailure::unknown);
        co_return;
    }
    self->onIdentified(*turnId);
}

std::optional<QString> RemoteTurn::startedTurnId(const QJsonObject &reply)
{
    const QJsonValue turnId =
        reply.value(QLatin1String("message")).toObject().value(QLatin1String("turn_id"));
    if (!turnId.isString() || turnId.toString().isEmpty())
        return std::nullopt;
    return turnId.toString();
}

std::optional<OrderedJsonValue> RemoteTurn::turnResult(const OrderedJsonValue &reply,
                                                       const QString &turnId)
{
    const OrderedJsonValue message = reply.member(u"message");
    if (!message.isObject())
        return std::nullopt;
    const QJsonValue type = message.member(u"type").value();
    if (turnIdOf(message) != turnId || type.isUndefined() || type.isNull())
        return std::nullopt;
    return message;
}

void RemoteTurn::subscribe(std::shared_ptr<ChannelEventStream> events)
{
    m_events = std::move(events);
    m_subscription.append(connect(m_events.get(), &ChannelEventStream::eventReceived, this,
                                  &RemoteTurn::onChannelObject));
    m_subscription.append(connect(
        m_events.get(), &ChannelEventStream::errorReceived, this, [](const ChannelError &error) {
            qDebug().noquote().nospace() << "Assistant channel failed: " << error.what();
        }));
}

void RemoteTurn::onChannelObject(const OrderedJsonValue &object)
{
    if (m_ended)
        return;
    if (!m_turnId)
        m_early.append(object); // whatever turn it names: ours is not known yet
    else if (turnIdOf(object) == *m_turnId)
        handle(object);
}

void RemoteTurn::onStartFailed(std::exception_ptr failure)
{
    // A FrappeException becomes a failure event and a normal close; another exception is passed on
    // as the stream's own error.
    try {
        std::rethrow_exception(failure);
    } catch (const FrappeException &error) {
        fail(assistantFailureOf(error));
    } catch (...) {
        end(std::current_exception());
    }
}

void RemoteTurn::onIdentified(const QString &turnId)
{
    m_turnId = turnId;
    // Taken out of the member first, because a terminal object makes handle call end, which clears
    // m_early during the loop. If t1 is ours and the held objects are a t2 delta, a t1 delta and a
    // t1 done, the first is skipped, the second emitted, and the third ends the turn.
    const QList<OrderedJsonValue> early = std::exchange(m_early, {});
    for (const OrderedJsonValue &object : early) {
        if (turnIdOf(object) == turnId)
            handle(object);
    }
    if (m_ended)
        return;
    showedLife();
    m_turnTimer =
        m_timings.timers(m_timings.turnTimeout, [this] { fail(AssistantFailure::timedOut); });
    schedulePoll();
    poll();
}

void RemoteTurn::handle(const OrderedJsonValue &object)
{
    if (m_ended)
        return;
    // Any object of the turn shows the server is working on it, also one of an unknown type.
    m_handledAny = true;
    if (m_turnId)
        showedLife();
    // Must come before end, which closes the sink. An unknown type or an empty delta gives no
    // event here.
    if (auto event = assistantEventFromJson(object))
        m_sink.add(std::move(*event));
    if (isTerminalType(object))
        end();
}

void RemoteTurn::showedLife()
{
    // Silent from the start, the server never took the turn up; silent later, it lost it.
    m_silenceTimer = m_timings.timers(m_timings.silenceTimeout, [this] {
        fail(m_handledAny ? AssistantFailure::timedOut : AssistantFailure::offline);
    });
}

void RemoteTurn::schedulePoll()
{
    m_pollTimer = m_timings.timers(m_timings.pollInterval, [this] {
        schedulePoll();
        poll();
    });
}

// Ticks that come while a request is out are skipped, so a slow server has at most one result
// request of this turn open.
void RemoteTurn::poll()
{
    if (!m_turnId || m_ended || m_pollInFlight)
        return;
    m_pollInFlight = true;
    recover(this, m_client, *m_turnId);
}

QCoro::Task<> RemoteTurn::recover(QPointer<RemoteTurn> self, FrappeClient client, QString turnId)
{
    OrderedJsonValue reply;
    bool answered = true;
    try {
        reply = co_await client.callMethodInOrder(resultMethod, resultParams(turnId));
    } catch (...) {
        answered = false; // the next tick asks again
    }
    if (!self)
        co_return;
    // Cleared after a failed request too; otherwise poll would return early for the rest of the
    // turn.
    self->m_pollInFlight = false;
    if (!answered || self->m_ended)
        co_return;
    // "Not yet" is an answer too: the server still has the turn, however long it thinks.
    self->showedLife();
    if (const std::optional<OrderedJsonValue> object = turnResult(reply, turnId))
        self->handle(*object);
}

void RemoteTurn::fail(AssistantFailure reason)
{
    if (m_ended)
        return;
    m_sink.add(AssistantFailed{reason});
    end();
}

void RemoteTurn::end(std::exception_ptr error)
{
    if (m_ended)
        return;
    // Set before the sink is touched, so that a cancel arriving while it closes, or a second call
    // to end, returns at the check above.
    m_ended = true;
    m_silenceTimer.reset();
    m_turnTimer.reset();
    m_pollTimer.reset();
    for (const QMetaObject::Connection &connection : std::as_const(m_subscription))
        disconnect(connection);
    m_subscription.clear();
    m_events.reset();
    m_early.clear();
    if (error)
        m_sink.fail(error);
    else
        m_sink.close();
    // The turn's own slots and timer callbacks lead here, so the deletion has to wait for the
    // event loop.
    deleteLater();
}

} // namespace tavrik
