#include "features/outbox/data/outbox_sender.h"

#include "core/api/frappe_exception.h"
#include "core/api/json_type_error.h"

#include <QPointer>

#include <algorithm>

namespace tavrik {

namespace {

// Sends one command with its idempotency key added to (or replacing one in) its parameters.
QCoro::Task<QJsonObject> send(const FrappeClient &client, const PendingMutation &command)
{
    return client.callMethod(
        command.path, command.params.with(QStringLiteral("idempotency_key"), command.key), true);
}

// Why a command waits after this failure of one of its sends, the first or any later one alike;
// none when the failure judged it. Only a refusal of the command itself judges it. Nothing is
// judged by no connection or no answer, a gateway that did not reach the server (502, 503, 504),
// a reply that is not the server's JSON (a captive portal's or a proxy's page), the server's own
// failure (a 5xx, a 429 asking for a wait), or a session that is gone (401, a 403 saying it
// expired): the server may even have carried the command out before failing, so it keeps waiting
// under its key, and a second press never sends it again under a new one.
std::optional<WaitReason> waitReasonOf(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const UnconfirmedWriteFailure &) {
        return WaitReason::AnswerLost; // the request went out; its answer was lost or unreadable
    } catch (const NetworkFailure &) {
        return WaitReason::NoConnection;
    } catch (const JsonTypeError &) {
        return WaitReason::ServerNotReached;
    } catch (const TooManyRequestsFailure &) {
        return WaitReason::ServerAskedToWait;
    } catch (const GatewayFailure &gateway) {
        // The framework's own error passed on by the gateway: the server was reached, and failed.
        return gateway.toldOfInternalError() ? WaitReason::ServerFailed
                                             : WaitReason::ServerNotReached;
    } catch (const ServerFailure &) {
        return WaitReason::ServerFailed;
    } catch (const AuthFailure &) {
        return WaitReason::SessionEnded;
    } catch (const SessionExpiredFailure &) {
        return WaitReason::SessionEnded;
    } catch (...) {
        return std::nullopt;
    }
}

// The wait the server asked for before it takes another request (a 429's Retry-After); zero when
// it asked for none.
std::chrono::milliseconds askedWaitOf(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const TooManyRequestsFailure &busy) {
        return busy.retryAfter().value_or(std::chrono::seconds(0));
    } catch (...) {
        return std::chrono::milliseconds(0);
    }
}

} // namespace

OutboxSender::OutboxSender(std::function<bool()> hasWaiting, std::function<void()> tryNow)
    : m_hasWaiting(std::move(hasWaiting))
    , m_tryNow(std::move(tryNow))
{
}

QCoro::Task<SendOutcome> OutboxSender::sendOnce(FrappeClient client, PendingMutation command)
{
    QPointer<OutboxSender> self(this);
    const QString key = command.key;
    m_inFlight.insert(key);
    SendOutcome outcome;
    try {
        QCoro::Task<QJsonObject> sending = send(client, command);
        outcome.reply = co_await std::move(sending);
    } catch (...) {
        outcome.failure = std::current_exception();
        outcome.waitReason = waitReasonOf(outcome.failure);
        outcome.askedWait = askedWaitOf(outcome.failure);
    }
    if (self)
        m_inFlight.remove(key);
    co_return outcome;
}

void OutboxSender::scheduleTry(std::chrono::milliseconds atLeast)
{
    if (!m_timers || m_nextTry || !m_hasWaiting())
        return;
    m_nextTry = m_timers(std::max(m_pause, atLeast), [self = QPointer<OutboxSender>(this)] {
        if (self)
            self->onScheduledTry();
    });
}

void OutboxSender::pauseAfterUnjudgedTry(std::chrono::milliseconds askedWait)
{
    // A pause already waited out covers the commands queued meanwhile; it is not made longer,
    // unless the server asked for a wait of its own.
    if (m_pausing && m_nextTry && askedWait.count() == 0)
        return;
    m_nextTry.reset();
    scheduleTry(askedWait);
    if (!m_nextTry)
        return;
    m_pausing = true;
    m_pause = std::min(m_pause * 2, longestPause);
}

void OutboxSender::resetPause()
{
    m_pause = firstPause;
    if (!m_pausing)
        return;
    // The server judges commands again: what waits goes at the next answer, or after the first
    // pause.
    m_pausing = false;
    m_nextTry.reset();
    scheduleTry();
}

void OutboxSender::takeScheduledTry()
{
    m_nextTry.reset();
    m_pausing = false;
}

void OutboxSender::resetSchedule()
{
    m_nextTry.reset();
    m_pausing = false;
    m_pause = firstPause;
}

void OutboxSender::beginRun(int generation)
{
    m_runGeneration = generation;
    m_idle.close();
}

void OutboxSender::endRun()
{
    m_runGeneration.reset();
    m_idle.open();
}

void OutboxSender::onScheduledTry()
{
    takeScheduledTry();
    m_tryNow();
}

} // namespace tavrik
