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

// Whether the server judged a command from this failure of one of its sends, the first or any
// later one alike. Only a refusal of the command itself judges it. Nothing is judged by no
// connection or no answer, a gateway that did not reach the server (502, 503, 504), a reply that
// is not the server's JSON (a captive portal's or a proxy's page), the server's own failure (a
// 5xx, a 429 asking for a wait), or a session that is gone (401, a 403 saying it expired): the
// server may even have carried the command out before failing, so it keeps waiting under its
// key, and a second press never sends it again under a new one.
bool judgesTheCommand(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const NetworkFailure &) {
        return false;
    } catch (const JsonTypeError &) {
        return false;
    } catch (const ServerFailure &) {
        return false; // gateways and 429s included
    } catch (const AuthFailure &) {
        return false;
    } catch (const SessionExpiredFailure &) {
        return false;
    } catch (...) {
        return true;
    }
}

// Whether the request went out and no answer of the server's could be read (the connection broke
// after it was sent, a success status with a body that is not the server's reply): the server may
// have carried the command out.
bool isAnswerLost(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const UnconfirmedWriteFailure &) {
        return true;
    } catch (...) {
        return false;
    }
}

bool isNoConnection(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const UnconfirmedWriteFailure &) {
        return false; // the connection stood; the answer was lost on it
    } catch (const NetworkFailure &) {
        return true;
    } catch (...) {
        return false;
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
        outcome.judged = judgesTheCommand(outcome.failure);
        outcome.noConnection = isNoConnection(outcome.failure);
        outcome.answerLost = isAnswerLost(outcome.failure);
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
