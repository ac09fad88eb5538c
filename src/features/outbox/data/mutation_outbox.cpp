#include "features/outbox/data/mutation_outbox.h"

#include "core/api/frappe_exception.h"
#include "features/outbox/data/outbox_document.h"
#include "features/outbox/data/time_limit.h"
#include "features/outbox/domain/command_reply.h"
#include "features/outbox/domain/idempotency_key.h"
#include "features/outbox/domain/mutation_queued.h"

#include <QDebug>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

namespace tavrik {

namespace {

// What a failed re-send says: the server's own message; nothing when it sent none, or for any
// other error, and the refused list then shows its general text in the interface language.
std::optional<QString> reasonOf(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const FrappeException &error) {
        const std::optional<QString> &said = error.serverMessage();
        if (said && !said->trimmed().isEmpty())
            return said;
    } catch (...) {
    }
    return std::nullopt;
}

// The refused list's entry for a re-sent command the server judged: its refusal, by a failure or
// by its reply; none when the server carried it out.
std::optional<RejectedMutation> refusedOf(const PendingMutation &command,
                                          const SendOutcome &outcome)
{
    if (outcome.failure)
        return RejectedMutation{command, reasonOf(outcome.failure)};
    if (const auto refusal = refusalFrom(outcome.reply))
        return RejectedMutation{command, refusal->reason};
    return std::nullopt;
}

} // namespace

MutationOutbox::MutationOutbox(std::shared_ptr<MutationOutboxStore> store,
                               std::optional<MutationOutboxScope> scope,
                               std::chrono::milliseconds storeTimeout)
    : m_storage(std::move(store), storeTimeout,
                {m_pending, m_refused, m_setAside, m_scope, m_generation, m_disposed,
                 [this] { publish(); }, [this] { loadStored(m_generation); }})
    , m_sender([this] { return !m_disposed && !m_pending.isEmpty(); }, [this] { tryOnSchedule(); })
{
    if (scope)
        activate(std::move(scope)); // runs on its own; every operation waits for it
}

Subscription MutationOutbox::listen(SnapshotStream::Listener listener)
{
    return m_snapshots.listen(std::move(listener));
}

void MutationOutbox::followSession(SessionClientOf sessionClient, OneShotTimers timers)
{
    m_sessionClient = std::move(sessionClient);
    m_storage.setTimers(timers);
    m_sender.setTimers(std::move(timers));
    m_sender.scheduleTry(); // commands already waiting go on the schedule too
}

void MutationOutbox::dispose()
{
    m_disposed = true;
    m_sender.resetSchedule();
    m_storage.stopRetrying();
    m_sender.endRun();
    m_snapshots.close();
    Q_EMIT closed();
}

QCoro::Task<> MutationOutbox::activate(std::optional<MutationOutboxScope> scope)
{
    const int generation = ++m_generation;
    // Nothing the store lacks is dropped with the scope: it goes on to its own user's store.
    m_storage.carryAway();
    m_scope = std::move(scope);
    m_pending.clear();
    m_refused.clear();
    m_setAside.reset();
    m_sender.endRun(); // a run of the previous scope sends nothing more
    m_sender.resetSchedule();
    m_lastWaitReason = WaitReason::NotJudged;
    m_unconfirmed.clear();
    m_storage.restart();
    if (m_scope) {
        if (auto taken = m_storage.takeBackCarried(*m_scope)) {
            m_pending = std::move(taken->pending);
            m_refused = std::move(taken->refused);
        }
    }
    publish();
    if (m_storage.hasCarried())
        m_storage.saveCarried(); // runs on its own
    if (!m_scope || !m_storage.hasStore()) {
        m_storage.setReadable(true);
        m_ready.open();
        co_return;
    }
    m_storage.setReadable(false);
    m_ready.close();

    QPointer<MutationOutbox> self(this);
    // The read may outlast the limit; what it brings later is still taken (see adopt).
    const auto readInTime = co_await withinTimeLimit(loadStored(generation), m_storage.timeout());
    if (!self || !isCurrent(generation))
        co_return;
    if (!readInTime)
        qWarning() << "Command queue: reading the stored queue took longer than"
                   << m_storage.timeout().count() << "ms; it stays in memory until the read ends";
    m_ready.open();
}

QCoro::Task<> MutationOutbox::loadStored(int generation)
{
    QPointer<MutationOutbox> self(this);
    QCoro::Task<std::optional<StoredQueue>> reading = m_storage.readStored(generation);
    std::optional<StoredQueue> stored = co_await std::move(reading);
    if (!self || !isCurrent(generation) || !stored)
        co_return;

    adopt(std::move(*stored));
    // Saves what differs from what is stored: commands queued while the store could not be read
    // (kept in memory only), a damaged entry (replaced at once, so that it is not found again at
    // the next start), a queue stored as one document by an earlier version (split).
    QCoro::Task<> saving = m_storage.saveAll();
    co_await std::move(saving);
    if (!self || !isCurrent(generation))
        co_return;
    publish();
    // Stored commands go at the next answer, or on their own while nobody uses the application.
    m_sender.scheduleTry();
}

void MutationOutbox::adopt(StoredQueue storedQueue)
{
    OutboxDocument &stored = storedQueue.waiting;
    const OutboxDocument &storedRefused = storedQueue.refused;

    // The stored commands are the older ones. The waiting entry also holds the refused commands
    // of an earlier version's single document, or those it carried until the refused entry held
    // them.
    QSet<QString> storedKeys;
    for (const PendingMutation &command : stored.pending)
        storedKeys.insert(command.key);
    for (const PendingMutation &command : storedRefused.pending) {
        if (!storedKeys.contains(command.key)) {
            stored.pending.append(command);
            storedKeys.insert(command.key);
        }
    }
    for (const PendingMutation &command : std::as_const(m_pending)) {
        if (!storedKeys.contains(command.key))
            stored.pending.append(command);
    }
    QList<RejectedMutation> refusedCommands = storedRefused.rejected;
    mergeRefused(refusedCommands, stored.rejected);
    mergeRefused(refusedCommands, m_refused);
    m_pending = std::move(stored.pending);
    m_refused = std::move(refusedCommands);
    m_setAside = storedRefused.setAside ? storedRefused.setAside : stored.setAside;
    // Shown, so that what a damaged entry held does not vanish without a word.
    for (const KeptDamaged &kept : std::as_const(storedQueue.kept)) {
        if (kept.recoveryKey.isEmpty())
            continue;
        if (!m_setAside)
            m_setAside = SetAsideQueue{};
        m_setAside->readBack.append(OutboxDocument::readBack(kept.text));
    }
}

QCoro::Task<QJsonObject> MutationOutbox::execute(FrappeClient client, QString path,
                                                 MethodParams params)
{
    QPointer<MutationOutbox> self(this);
    co_await m_ready.wait();
    if (!self)
        throw std::logic_error("the command queue was closed");
    // A client of another session (a page kept across a change of user) sends nothing of this
    // queue: the command would be carried out as someone else.
    if (!isSessionClient(client))
        throw AuthFailure();
    const int generation = m_generation;
    const std::optional<MutationOutboxScope> sentFor = m_scope;
    const PendingMutation command{newIdempotencyKey(), std::move(path), std::move(params)};
    m_pending.append(command);
    // On its way from here: a run started while the queue is saved leaves it to this call.
    m_sender.markOnItsWay(command.key);
    QCoro::Task<bool> saving = saveAndPublish();
    const bool saved = co_await std::move(saving);
    if (!self || !isCurrent(generation)) {
        if (self)
            m_sender.release(command.key);
        // The user changed while it was saved: it waits in its own user's queue, for that
        // user's session to send, and was carried there unless this save landed.
        throw MutationQueued(command.key, generation, WaitReason::NotJudged, saved);
    }

    QCoro::Task<SendOutcome> sending = m_sender.sendOnce(client, command);
    const SendOutcome outcome = co_await sending;
    if (!outcome.judged()) {
        bool saved = true;
        if (self && isCurrent(generation)) {
            noteWaiting(outcome, command.key);
            m_sender.pauseAfterUnjudgedTry(outcome.askedWait);
            saved = !m_storage.unsavedKeys().contains(command.key);
        }
        // The command stays queued, in memory and, unless its save failed, in the store.
        throw MutationQueued(command.key, generation, *outcome.waitReason, saved);
    }

    if (self && isCurrent(generation)) {
        removePending(command.key);
        resetPause();
        co_await saveAndPublish();
    } else if (self && !m_disposed && sentFor) {
        // Its user signed out (or another signed in) while it was on its way. The caller is told
        // the answer, so that user's queue must not keep it: their next sign-in would send it
        // again, or tell of its refusal a second time.
        co_await letGoElsewhere(*sentFor, command.key);
    }
    if (outcome.failure)
        std::rethrow_exception(outcome.failure);
    co_return outcome.reply;
}

QCoro::Task<> MutationOutbox::retryPending(FrappeClient client)
{
    QPointer<MutationOutbox> self(this);
    co_await m_ready.wait();
    // Tested after the wait, so two calls during a restore still make one run.
    if (!self || m_disposed || m_sender.runGeneration() || m_pending.isEmpty())
        co_return;
    // Only the session's own client sends this queue: never a previous user's, whose late
    // answer would carry this user's commands out under the other's credentials.
    if (!isSessionClient(client))
        co_return;
    // This try takes the place of the one scheduled.
    m_sender.takeScheduledTry();
    const int generation = m_generation;
    const std::optional<MutationOutboxScope> runFor = m_scope;
    m_sender.beginRun(generation);
    // However the run ends, its busy mark goes, unless a new scope's run has taken over.
    const auto clearMark = qScopeGuard([self, generation] {
        if (self && self->m_sender.runGeneration() == generation)
            self->m_sender.endRun();
    });

    const QList<PendingMutation> batch = m_pending;
    for (const PendingMutation &command : batch) {
        // One request of a command at a time: one still on its way (from its execute, or from
        // a run of an earlier scope) is left to it; one answered meanwhile is done.
        if (!isDue(command.key))
            continue;
        QCoro::Task<SendOutcome> sending = m_sender.sendOnce(client, command);
        const SendOutcome outcome = co_await sending;
        if (!self)
            co_return;
        if (!isCurrent(generation)) {
            // Its user signed out (or another signed in) while it was on its way: the run sends
            // nothing more, but what the server judged of it is that user's, or their next
            // sign-in would send it again under the same key, or lose its refusal.
            if (!m_disposed && runFor && outcome.judged())
                co_await letGoElsewhere(*runFor, command.key, refusedOf(command, outcome));
            co_return;
        }
        if (!outcome.judged()) {
            // This command and the later ones stay, with their keys, until the next try.
            noteWaiting(outcome, command.key);
            m_sender.pauseAfterUnjudgedTry(outcome.askedWait);
            co_return;
        }

        resetPause();
        removePending(command.key);
        if (auto refused = refusedOf(command, outcome))
            co_await reject(std::move(refused->command), std::move(refused->reason));
        else
            co_await saveAndPublish();
        if (!self || !isCurrent(generation))
            co_return;
    }
}

QCoro::Task<> MutationOutbox::dismissRejected(QString key)
{
    QPointer<MutationOutbox> self(this);
    co_await m_ready.wait();
    if (!self)
        co_return;
    const auto removed = m_refused.removeIf(
        [&key](const RejectedMutation &entry) { return entry.command.key == key; });
    if (removed == 0)
        co_return;
    co_await saveAllAndPublish();
}

QCoro::Task<> MutationOutbox::clearRejected()
{
    QPointer<MutationOutbox> self(this);
    co_await m_ready.wait();
    if (!self || m_refused.isEmpty())
        co_return;
    m_refused.clear();
    co_await saveAllAndPublish();
}

QCoro::Task<> MutationOutbox::dismissSetAside()
{
    QPointer<MutationOutbox> self(this);
    co_await m_ready.wait();
    if (!self || !m_setAside)
        co_return;
    m_setAside.reset();
    co_await saveAllAndPublish();
}

QCoro::Task<> MutationOutbox::resendRejected(FrappeClient client, QString key)
{
    QPointer<MutationOutbox> self(this);
    co_await m_ready.wait();
    if (!self || m_disposed)
        co_return;
    const auto found =
        std::find_if(m_refused.cbegin(), m_refused.cend(),
                     [&key](const RejectedMutation &entry) { return entry.command.key == key; });
    if (found == m_refused.cend())
        co_return;
    const int generation = m_generation;
    const PendingMutation command = found->command;
    m_refused.removeIf([&key](const RejectedMutation &entry) { return entry.command.key == key; });
    if (!isPending(key))
        m_pending.append(command);
    // The waiting entry first: the command is in one of them all along.
    co_await saveAllAndPublish();
    // A run going on took its commands before this one came back: it goes with the next.
    QCoro::Task<> runEnded = m_sender.runEnded();
    co_await std::move(runEnded);
    // The client is this scope's: it never sends another user's commands.
    if (!self || !isCurrent(generation))
        co_return;
    QCoro::Task<> run = retryPending(std::move(client));
    co_await std::move(run);
}

QCoro::Task<bool> MutationOutbox::hold(MutationOutboxScope scope, QString path, MethodParams params)
{
    QPointer<MutationOutbox> self(this);
    co_await m_ready.wait();
    if (!self || m_disposed || m_scope != scope)
        co_return false;
    m_pending.append({newIdempotencyKey(), std::move(path), std::move(params)});
    co_await saveAndPublish();
    co_return true;
}

QCoro::Task<> MutationOutbox::reject(PendingMutation command, std::optional<QString> reason)
{
    m_refused.append({std::move(command), std::move(reason)});
    // The waiting entry carries it until the refused one holds it: the run does not wait for the
    // refused commands to be saved.
    co_await saveAndPublish();
    m_storage.saveInBackground(); // runs on its own
}

QCoro::Task<> MutationOutbox::letGoElsewhere(MutationOutboxScope scope, QString key,
                                             std::optional<RejectedMutation> refused)
{
    if (m_scope != scope) {
        m_storage.carryRemoval(scope, key, refused);
        m_storage.saveCarried(); // runs on its own, and shows the queue when it ends
        co_return;
    }
    // The same user is back: the queue restored for them holds it, or will once it is read.
    m_storage.removeOnRestore(key);
    removePending(key);
    if (refused)
        co_await reject(std::move(refused->command), std::move(refused->reason));
    else
        co_await saveAndPublish();
}

bool MutationOutbox::isPending(const QString &key) const
{
    return std::any_of(m_pending.cbegin(), m_pending.cend(),
                       [&key](const PendingMutation &command) { return command.key == key; });
}

bool MutationOutbox::isSessionClient(const FrappeClient &client) const
{
    if (!m_sessionClient)
        return true; // a queue not bound to a session sends over what it is given
    if (!m_scope)
        return false; // nobody is signed in to answer for a command
    const std::optional<FrappeClient> own = m_sessionClient(*m_scope);
    return own && *own == client;
}

void MutationOutbox::resetPause()
{
    // Shown with the snapshot that follows the judged command.
    m_lastWaitReason = WaitReason::NotJudged;
    m_sender.resetPause();
}

void MutationOutbox::tryOnSchedule()
{
    if (m_disposed || !m_scope || !m_sessionClient)
        return;
    if (const std::optional<FrappeClient> client = m_sessionClient(*m_scope))
        retryPending(*client); // runs on its own
}

void MutationOutbox::sendWhenDue(FrappeClient client)
{
    // After an unjudged try the queue waits out its pause: answers to other calls (a list read
    // again and again while the server fails the command) and the window coming back to the
    // front do not shorten it.
    if (m_sender.isPausing() || m_disposed || m_sender.runGeneration() || m_pending.isEmpty())
        return;
    retryPending(std::move(client)); // runs on its own
}

void MutationOutbox::noteWaiting(const SendOutcome &outcome, const QString &key)
{
    const WaitReason reason = *outcome.waitReason;
    bool changed = m_lastWaitReason != reason;
    m_lastWaitReason = reason;
    // Kept until the server judges the command: a later try that finds no connection does not
    // undo what this one may have done.
    if (reason == WaitReason::AnswerLost && !m_unconfirmed.contains(key)) {
        m_unconfirmed.insert(key);
        changed = true;
    }
    if (changed)
        publish();
}

bool MutationOutbox::isDue(const QString &key) const
{
    return !m_sender.isOnItsWay(key) && isPending(key);
}

void MutationOutbox::removePending(const QString &key)
{
    m_pending.removeIf([&key](const PendingMutation &command) { return command.key == key; });
    m_unconfirmed.remove(key);
}

QCoro::Task<bool> MutationOutbox::saveAndPublish()
{
    QPointer<MutationOutbox> self(this);
    const int generation = m_generation;
    QCoro::Task<bool> saving = m_storage.saveEntry(OutboxEntry::Waiting);
    const bool saved = co_await std::move(saving);
    if (self && isCurrent(generation))
        publish();
    co_return saved;
}

QCoro::Task<> MutationOutbox::saveAllAndPublish()
{
    QPointer<MutationOutbox> self(this);
    const int generation = m_generation;
    QCoro::Task<> saving = m_storage.saveAll();
    co_await std::move(saving);
    if (self && isCurrent(generation))
        publish();
}

void MutationOutbox::saveAgain()
{
    m_storage.saveAgain();
}

void MutationOutbox::publish()
{
    m_snapshots.add(snapshot());
}

} // namespace tavrik
