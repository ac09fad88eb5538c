#pragma once

#include "core/api/frappe_client.h"
#include "core/time/one_shot_timers.h"
#include "features/outbox/data/ready_gate.h"
#include "features/outbox/domain/pending_mutation.h"
#include "features/outbox/domain/wait_reason.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QSet>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace tavrik {

// How one sending of a command ended: with the reply, unjudged (the command stays queued, and
// `waitReason` says why), or with another failure.
struct SendOutcome
{
    QJsonObject reply;
    std::exception_ptr failure;
    std::optional<WaitReason> waitReason;   // set when the server did not judge the command
    std::chrono::milliseconds askedWait{0}; // the wait the server asked for (a 429's)

    bool judged() const { return !waitReason.has_value(); }
};

// Sends the queue's commands and keeps its pace: decides from each send whether the server judged
// the command (one rule for the first send and every re-send), keeps at most one request of a
// command on its way, and waits out a pause after a try the server did not judge, doubling it up
// to `longestPause` until a command is judged again.
class OutboxSender : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds firstPause{2000};
    static constexpr std::chrono::milliseconds longestPause{5 * 60 * 1000};

    // `hasWaiting` tells whether a try would find anything to send; `tryNow` makes one when its
    // time has come.
    OutboxSender(std::function<bool()> hasWaiting, std::function<void()> tryNow);

    // From now on tries waiting commands on its own schedule, waiting on `timers`.
    void setTimers(OneShotTimers timers) { m_timers = std::move(timers); }
    bool hasTimers() const { return bool(m_timers); }

    // Sends a command, noting it on its way until its request has ended.
    QCoro::Task<SendOutcome> sendOnce(FrappeClient client, PendingMutation command);
    // Notes a command on its way before its send starts (its save comes first).
    void markOnItsWay(const QString &key) { m_inFlight.insert(key); }
    void release(const QString &key) { m_inFlight.remove(key); }
    bool isOnItsWay(const QString &key) const { return m_inFlight.contains(key); }

    // Starts the timer of the next try, after the pause or `atLeast`, whichever is longer, unless
    // one runs: commands waiting then go at the next answer or when it fires.
    void scheduleTry(std::chrono::milliseconds atLeast = std::chrono::milliseconds(0));
    // After a try the server did not judge: waits out the pause, or the wait the server asked for
    // when that is longer (answers do not shorten it), unless one is already waited out and the
    // server asked for nothing; the pause after it is twice as long, up to the longest.
    void pauseAfterUnjudgedTry(std::chrono::milliseconds askedWait = std::chrono::milliseconds(0));
    // A command was judged: the next pause is the first one again, and one being waited out ends.
    void resetPause();
    // Whether a pause after an unjudged try is being waited out.
    bool isPausing() const { return m_pausing; }
    // A try starts now, in place of the one scheduled.
    void takeScheduledTry();
    // Forgets the schedule and the pause: a new scope starts afresh, a disposed queue tries no
    // more.
    void resetSchedule();

    // The run of re-sends going on, if any, under the scope generation it started in.
    const std::optional<int> &runGeneration() const { return m_runGeneration; }
    void beginRun(int generation);
    void endRun();
    // Finishes once no run is going on.
    QCoro::Task<> runEnded() { return m_idle.wait(); }

private:
    void onScheduledTry();

    std::function<bool()> m_hasWaiting;
    std::function<void()> m_tryNow;
    OneShotTimers m_timers;
    std::unique_ptr<OneShotTimer> m_nextTry;        // the next try on the queue's own schedule
    bool m_pausing = false;                         // waiting out a pause after an unjudged try
    std::chrono::milliseconds m_pause = firstPause; // the wait before the next try
    QSet<QString> m_inFlight;                       // keys of the commands on their way
    std::optional<int> m_runGeneration;
    ReadyGate m_idle; // open while no run is going on
};

} // namespace tavrik
