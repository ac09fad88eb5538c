#include "features/outbox/data/mutation_outbox.h"

#include "core/api/frappe_exception.h"
#include "core/api/json_type_error.h"
#include "features/outbox/data/outbox_document.h"
#include "features/outbox/data/time_limit.h"
#include "features/outbox/domain/command_reply.h"
#include "features/outbox/domain/idempotency_key.h"
#include "features/outbox/domain/mutation_queued.h"
#include "features/outbox/domain/outbox_format_error.h"

#include <QCryptographicHash>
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

// Keeps a damaged stored entry under a recovery key, so that saving can go on without losing it;
// none when the store could not do so (the damaged entry must then not be overwritten).
QCoro::Task<std::optional<KeptDamaged>> keepDamaged(std::shared_ptr<MutationOutboxStore> store,
                                                    MutationOutboxScope scope, OutboxEntry entry,
                                                    QString damage)
{
    try {
        KeptDamaged kept = co_await store->keepDamaged(std::move(scope), entry);
        qWarning().noquote() << "Command queue: the stored queue cannot be read (" + damage +
                                    "); it is kept under \"" + kept.recoveryKey +
                                    "\" and the queue is saved anew";
        co_return kept;
    } catch (const std::exception &error) {
        qWarning() << "Command queue: the damaged stored queue could not be kept:" << error.what();
        co_return std::nullopt;
    }
}

QByteArray digestOf(const QByteArray &text)
{
    return QCryptographicHash::hash(text, QCryptographicHash::Sha256);
}

QSet<QString> keysOf(const OutboxDocument &document)
{
    QSet<QString> keys;
    for (const PendingMutation &command : document.pending)
        keys.insert(command.key);
    for (const RejectedMutation &entry : document.rejected)
        keys.insert(entry.command.key);
    return keys;
}

// Appends the refused commands whose keys `into` does not hold yet.
void mergeRefused(QList<RejectedMutation> &into, const QList<RejectedMutation> &more)
{
    for (const RejectedMutation &entry : more) {
        const bool known = std::any_of(into.cbegin(), into.cend(), [&entry](const auto &held) {
            return held.command.key == entry.command.key;
        });
        if (!known)
            into.append(entry);
    }
}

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

// Writes what a scope's queue left unsaved into that scope's stored entries, merged with what they
// hold: the commands they lack are added (a refused one rides with the waiting commands, which
// the restore takes it from), and the removed keys are taken out. Raises when the store fails.
QCoro::Task<> writeCarried(std::shared_ptr<MutationOutboxStore> store, MutationOutboxScope scope,
                           QList<PendingMutation> pending, QList<RejectedMutation> refused,
                           QSet<QString> removed)
{
    const auto isRemoved = [&removed](const QString &key) { return removed.contains(key); };
    const std::optional<QString> waitingText = co_await store->read(scope, OutboxEntry::Waiting);
    OutboxDocument waiting = waitingText ? OutboxDocument::decode(*waitingText) : OutboxDocument{};
    waiting.pending.removeIf(
        [&](const PendingMutation &command) { return isRemoved(command.key); });
    waiting.rejected.removeIf(
        [&](const RejectedMutation &entry) { return isRemoved(entry.command.key); });
    const QSet<QString> held = keysOf(waiting);
    for (const PendingMutation &command : std::as_const(pending)) {
        if (!held.contains(command.key))
            waiting.pending.append(command);
    }
    mergeRefused(waiting.rejected, refused);
    co_await store->write(scope, OutboxEntry::Waiting, QString::fromUtf8(waiting.encode()));
    if (removed.isEmpty())
        co_return;
    const std::optional<QString> refusedText = co_await store->read(scope, OutboxEntry::Refused);
    if (!refusedText)
        co_return;
    OutboxDocument refusedDocument = OutboxDocument::decode(*refusedText);
    if (refusedDocument.rejected.removeIf(
            [&](const RejectedMutation &entry) { return isRemoved(entry.command.key); }) > 0)
        co_await store->write(scope, OutboxEntry::Refused,
                              QString::fromUtf8(refusedDocument.encode()));
}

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

} // namespace

MutationOutbox::MutationOutbox(std::shared_ptr<MutationOutboxStore> store,
                               std::optional<MutationOutboxScope> scope,
                               std::chrono::milliseconds storeTimeout)
    : m_store(std::move(store))
    , m_storeTimeout(storeTimeout)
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
    m_timers = std::move(timers);
    scheduleTry(); // commands already waiting go on the schedule too
}

void MutationOutbox::dispose()
{
    m_disposed = true;
    m_nextTry.reset();
    m_nextSave.reset();
    endRun();
    m_snapshots.close();
    Q_EMIT closed();
}

void MutationOutbox::endRun()
{
    m_runGeneration.reset();
    m_idle.open();
}

QCoro::Task<> MutationOutbox::activate(std::optional<MutationOutboxScope> scope)
{
    const int generation = ++m_generation;
    // Nothing the store lacks is dropped with the scope: it goes on to its own user's store.
    carryAway();
    m_scope = std::move(scope);
    m_pending.clear();
    m_refused.clear();
    m_setAside.reset();
    endRun(); // a run of the previous scope records nothing more
    m_nextTry.reset();
    m_pausing = false;
    m_pause = firstPause;
    m_connectionLost = false;
    m_unconfirmed.clear();
    m_loading = false;
    m_storedWaiting = {};
    m_storedRefused = {};
    m_lastWaiting = {};
    m_lastRefused = {};
    m_nextSave.reset();
    m_savePause = firstSavePause;
    m_removedBeforeRestore.clear();
    if (m_scope)
        takeBackCarried(*m_scope);
    publish();
    if (!m_carried.isEmpty())
        saveCarried(); // runs on its own
    if (!m_scope || !m_store) {
        m_storeReadable = true;
        m_ready.open();
        co_return;
    }
    m_storeReadable = false;
    m_ready.close();

    QPointer<MutationOutbox> self(this);
    // The read may outlast the limit; what it brings later is still taken (see adopt).
    const auto readInTime = co_await withinTimeLimit(loadStored(generation), m_storeTimeout);
    if (!self || !isCurrent(generation))
        co_return;
    if (!readInTime)
        qWarning() << "Command queue: reading the stored queue took longer than"
                   << m_storeTimeout.count() << "ms; it stays in memory until the read ends";
    m_ready.open();
}

QCoro::Task<> MutationOutbox::loadStored(int generation)
{
    QPointer<MutationOutbox> self(this);
    const MutationOutboxScope scope = *m_scope;
    m_loading = true;
    // Both entries are asked for at once.
    QCoro::Task<LoadedEntry> readingWaiting = loadEntry(generation, scope, OutboxEntry::Waiting);
    QCoro::Task<LoadedEntry> readingRefused = loadEntry(generation, scope, OutboxEntry::Refused);
    LoadedEntry waiting = co_await std::move(readingWaiting);
    LoadedEntry refused = co_await std::move(readingRefused);
    if (!self || !isCurrent(generation))
        co_return;
    m_loading = false;
    if (waiting.failed || refused.failed) {
        // Nothing is saved until a read succeeds, so the stored queue is kept; it is read again
        // on the save's schedule.
        scheduleSave();
        co_return;
    }

    adopt(std::move(waiting), std::move(refused));
    // Saves what differs from what is stored: commands queued while the store could not be read
    // (kept in memory only), a damaged entry (replaced at once, so that it is not found again at
    // the next start), a queue stored as one document by an earlier version (split).
    co_await saveAll();
    if (!self || !isCurrent(generation))
        co_return;
    publish();
    // Stored commands go at the next answer, or on their own while nobody uses the application.
    scheduleTry();
}

QCoro::Task<MutationOutbox::LoadedEntry>
MutationOutbox::loadEntry(int generation, MutationOutboxScope scope, OutboxEntry entry)
{
    QPointer<MutationOutbox> self(this);
    const std::shared_ptr<MutationOutboxStore> store = m_store;
    LoadedEntry loaded;
    std::optional<QString> damage; // why the stored entry can never be read
    try {
        const std::optional<QString> text = co_await store->read(scope, entry);
        if (text)
            loaded.document = OutboxDocument::decode(*text);
        // As this version writes it: a stored text that differs only in its form is not written
        // again.
        loaded.digest = digestOf(loaded.document.value_or(OutboxDocument{}).encode());
    } catch (const OutboxFormatError &error) {
        damage = QString::fromUtf8(error.what());
    } catch (const std::exception &error) {
        qWarning() << "Command queue could not be read:" << error.what();
        loaded.failed = true;
    }
    if (!damage)
        co_return loaded;
    if (!self || !isCurrent(generation)) {
        loaded.failed = true;
        co_return loaded;
    }
    // Reading it again cannot help: once kept aside, it makes way for the queue in memory (its
    // empty digest matches no document, so it is replaced at the next save).
    QCoro::Task<std::optional<KeptDamaged>> keeping = keepDamaged(store, scope, entry, *damage);
    loaded.kept = co_await keeping;
    loaded.failed = !loaded.kept;
    co_return loaded;
}

void MutationOutbox::adopt(LoadedEntry waiting, LoadedEntry refused)
{
    m_storeReadable = true;
    OutboxDocument stored = waiting.document.value_or(OutboxDocument{});
    OutboxDocument storedRefused = refused.document.value_or(OutboxDocument{});
    m_storedWaiting = {waiting.digest, keysOf(stored), stored.setAside.has_value(), 0};
    m_storedRefused = {refused.digest, keysOf(storedRefused), storedRefused.setAside.has_value(),
                       0};
    // Removals of an earlier stay of this scope that never landed: still stored, so still unsaved
    // until the save after the restore takes them out; never sent again meanwhile.
    const QSet<QString> removed = std::exchange(m_removedBeforeRestore, {});
    const auto wasRemoved = [&removed](const auto &key) { return removed.contains(key); };
    for (OutboxDocument *document : {&stored, &storedRefused}) {
        document->pending.removeIf(
            [&](const PendingMutation &command) { return wasRemoved(command.key); });
        document->rejected.removeIf(
            [&](const RejectedMutation &entry) { return wasRemoved(entry.command.key); });
    }
    m_lastWaiting = {waiting.digest, 0};
    m_lastRefused = {refused.digest, 0};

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
    for (const std::optional<KeptDamaged> &kept : {waiting.kept, refused.kept}) {
        if (!kept || kept->recoveryKey.isEmpty())
            continue;
        if (!m_setAside)
            m_setAside = SetAsideQueue{};
        m_setAside->readBack.append(OutboxDocument::readBack(kept->text));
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
    const PendingMutation command{newIdempotencyKey(), std::move(path), std::move(params)};
    m_pending.append(command);
    // On its way from here: a run started while the queue is saved leaves it to this call.
    m_inFlight.insert(command.key);
    QCoro::Task<bool> saving = saveAndPublish();
    const bool saved = co_await std::move(saving);
    if (!self || !isCurrent(generation)) {
        if (self)
            m_inFlight.remove(command.key);
        // The user changed while it was saved: it waits in its own user's queue, for that
        // user's session to send, and was carried there unless this save landed.
        throw MutationQueued(command.key, generation, WaitReason::NotJudged, saved);
    }

    QCoro::Task<SendOutcome> sending = sendOnce(client, command);
    const SendOutcome outcome = co_await sending;
    if (!outcome.judged) {
        bool saved = true;
        if (self && isCurrent(generation)) {
            noteWaiting(outcome, command.key);
            pauseAfterUnjudgedTry(outcome.askedWait);
            saved = !unsavedKeys().contains(command.key);
        }
        // The command stays queued, in memory and, unless its save failed, in the store.
        const WaitReason reason = outcome.answerLost     ? WaitReason::AnswerLost
                                  : outcome.noConnection ? WaitReason::NoConnection
                                                         : WaitReason::NotJudged;
        throw MutationQueued(command.key, generation, reason, saved);
    }

    if (self && isCurrent(generation)) {
        removePending(command.key);
        resetPause();
        co_await saveAndPublish();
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
    if (!self || m_disposed || m_runGeneration || m_pending.isEmpty())
        co_return;
    // Only the session's own client sends this queue: never a previous user's, whose late
    // answer would carry this user's commands out under the other's credentials.
    if (!isSessionClient(client))
        co_return;
    // This try takes the place of the one scheduled.
    m_nextTry.reset();
    m_pausing = false;
    const int generation = m_generation;
    m_runGeneration = generation;
    m_idle.close();
    // However the run ends, its busy mark goes, unless a new scope's run has taken over.
    const auto clearMark = qScopeGuard([self, generation] {
        if (self && self->m_runGeneration == generation)
            self->endRun();
    });

    const QList<PendingMutation> batch = m_pending;
    for (const PendingMutation &command : batch) {
        // One request of a command at a time: one still on its way (from its execute, or from
        // a run of an earlier scope) is left to it; one answered meanwhile is done.
        if (!isDue(command.key))
            continue;
        QCoro::Task<SendOutcome> sending = sendOnce(client, command);
        const SendOutcome outcome = co_await sending;
        if (!self || !isCurrent(generation))
            co_return; // the scope changed (or the outbox is gone): record nothing more
        if (!outcome.judged) {
            // This command and the later ones stay, with their keys, until the next try.
            noteWaiting(outcome, command.key);
            pauseAfterUnjudgedTry(outcome.askedWait);
            co_return;
        }

        resetPause();
        removePending(command.key);
        if (outcome.failure) {
            co_await reject(command, reasonOf(outcome.failure));
        } else if (const auto refusal = refusalFrom(outcome.reply)) {
            co_await reject(command, refusal->reason);
        } else {
            co_await saveAndPublish();
        }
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
    co_await m_idle.wait();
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
    saveInBackground(); // runs on its own
}

QCoro::Task<MutationOutbox::SendOutcome> MutationOutbox::sendOnce(FrappeClient client,
                                                                  PendingMutation command)
{
    QPointer<MutationOutbox> self(this);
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

void MutationOutbox::scheduleTry(std::chrono::milliseconds atLeast)
{
    if (!m_timers || m_nextTry || m_disposed || m_pending.isEmpty())
        return;
    m_nextTry = m_timers(std::max(m_pause, atLeast), [self = QPointer<MutationOutbox>(this)] {
        if (self)
            self->tryOnSchedule();
    });
}

void MutationOutbox::pauseAfterUnjudgedTry(std::chrono::milliseconds askedWait)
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

void MutationOutbox::resetPause()
{
    m_pause = firstPause;
    m_connectionLost = false; // shown with the snapshot that follows the judged command
    if (!m_pausing)
        return;
    // The server judges commands again: what waits goes at the next answer, or after the first
    // pause.
    m_pausing = false;
    m_nextTry.reset();
    scheduleTry();
}

void MutationOutbox::tryOnSchedule()
{
    m_nextTry.reset();
    m_pausing = false;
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
    if (m_pausing || m_disposed || m_runGeneration || m_pending.isEmpty())
        return;
    retryPending(std::move(client)); // runs on its own
}

void MutationOutbox::noteWaiting(const SendOutcome &outcome, const QString &key)
{
    bool changed = m_connectionLost != outcome.noConnection;
    m_connectionLost = outcome.noConnection;
    // Kept until the server judges the command: a later try that finds no connection does not
    // undo what this one may have done.
    if (outcome.answerLost && !m_unconfirmed.contains(key)) {
        m_unconfirmed.insert(key);
        changed = true;
    }
    if (changed)
        publish();
}

bool MutationOutbox::isDue(const QString &key) const
{
    return !m_inFlight.contains(key) && isPending(key);
}

void MutationOutbox::removePending(const QString &key)
{
    m_pending.removeIf([&key](const PendingMutation &command) { return command.key == key; });
    m_unconfirmed.remove(key);
}

OutboxDocument MutationOutbox::documentOf(OutboxEntry entry) const
{
    if (entry == OutboxEntry::Refused)
        return {{}, m_refused, m_setAside};
    OutboxDocument document{m_pending, {}, std::nullopt};
    // Whatever the refused entry does not hold yet goes with the waiting commands, so that a
    // command moved from one list to the other is never stored in neither.
    for (const RejectedMutation &entry : m_refused) {
        if (!m_storedRefused.keys.contains(entry.command.key))
            document.rejected.append(entry);
    }
    if (m_setAside && !m_storedRefused.setAside)
        document.setAside = m_setAside;
    return document;
}

MutationOutbox::StoredEntry &MutationOutbox::storedOf(OutboxEntry entry)
{
    return entry == OutboxEntry::Waiting ? m_storedWaiting : m_storedRefused;
}

MutationOutbox::LastWrite &MutationOutbox::lastWriteOf(OutboxEntry entry)
{
    return entry == OutboxEntry::Waiting ? m_lastWaiting : m_lastRefused;
}

QSet<QString> MutationOutbox::unsavedKeys() const
{
    QSet<QString> unsaved;
    if (!m_store || !m_scope)
        return unsaved; // kept in memory by design while nobody is signed in
    const auto isStored = [this](const QString &key) {
        return m_storedWaiting.keys.contains(key) || m_storedRefused.keys.contains(key);
    };
    for (const PendingMutation &command : m_pending) {
        if (!isStored(command.key))
            unsaved.insert(command.key);
    }
    for (const RejectedMutation &entry : m_refused) {
        if (!isStored(entry.command.key))
            unsaved.insert(entry.command.key);
    }
    return unsaved;
}

QSet<QString> MutationOutbox::unsavedRemovals() const
{
    if (!m_store || !m_scope)
        return {};
    QSet<QString> removed = m_removedBeforeRestore;
    for (const QSet<QString> *stored : {&m_storedWaiting.keys, &m_storedRefused.keys}) {
        for (const QString &key : *stored) {
            const bool refused = std::any_of(
                m_refused.cbegin(), m_refused.cend(),
                [&key](const RejectedMutation &entry) { return entry.command.key == key; });
            if (!isPending(key) && !refused)
                removed.insert(key);
        }
    }
    return removed;
}

int MutationOutbox::carriedCount() const
{
    int count = 0;
    for (const CarriedWork &work : m_carried)
        count += work.count();
    return count;
}

void MutationOutbox::carryAway()
{
    if (!m_scope || !m_store || m_disposed)
        return;
    CarriedWork work{*m_scope, {}, {}, unsavedRemovals()};
    const QSet<QString> unsaved = unsavedKeys();
    for (const PendingMutation &command : std::as_const(m_pending)) {
        if (unsaved.contains(command.key))
            work.pending.append(command);
    }
    for (const RejectedMutation &entry : std::as_const(m_refused)) {
        if (unsaved.contains(entry.command.key))
            work.refused.append(entry);
    }
    if (work.count() > 0)
        m_carried.append(std::move(work));
}

void MutationOutbox::takeBackCarried(const MutationOutboxScope &scope)
{
    for (auto work = m_carried.begin(); work != m_carried.end(); ++work) {
        if (work->scope != scope)
            continue;
        // The restore merges them with what the store holds, and the save after it lands them.
        m_pending = work->pending;
        m_refused = work->refused;
        m_removedBeforeRestore = work->removed;
        m_carried.erase(work);
        return;
    }
}

void MutationOutbox::dropCarried(const CarriedWork &landed)
{
    for (auto work = m_carried.begin(); work != m_carried.end(); ++work) {
        if (work->scope != landed.scope)
            continue;
        const auto landedKey = [&landed](const QString &key) {
            return std::any_of(landed.pending.cbegin(), landed.pending.cend(),
                               [&key](const auto &command) { return command.key == key; }) ||
                   std::any_of(landed.refused.cbegin(), landed.refused.cend(),
                               [&key](const auto &entry) { return entry.command.key == key; });
        };
        work->pending.removeIf(
            [&](const PendingMutation &command) { return landedKey(command.key); });
        work->refused.removeIf(
            [&](const RejectedMutation &entry) { return landedKey(entry.command.key); });
        work->removed.subtract(landed.removed);
        if (work->count() == 0)
            m_carried.erase(work);
        return;
    }
}

QCoro::Task<> MutationOutbox::saveCarried()
{
    if (m_carrying) {
        m_carryAgain = true;
        co_return;
    }
    if (m_carried.isEmpty() || !m_store || m_disposed)
        co_return;
    QPointer<MutationOutbox> self(this);
    const std::shared_ptr<MutationOutboxStore> store = m_store;
    m_carrying = true;
    bool failed = false;
    do {
        m_carryAgain = false;
        const QList<CarriedWork> batch = m_carried;
        for (const CarriedWork &work : batch) {
            bool landed = true;
            try {
                QCoro::Task<> writing =
                    writeCarried(store, work.scope, work.pending, work.refused, work.removed);
                co_await std::move(writing);
            } catch (const std::exception &error) {
                qWarning() << "Command queue: a previous user's unsaved commands could not be "
                              "saved yet:"
                           << error.what();
                landed = false;
            }
            if (!self)
                co_return;
            if (landed)
                dropCarried(work);
            else
                failed = true;
        }
    } while (m_carryAgain && !failed && !m_carried.isEmpty());
    m_carrying = false;
    if (failed)
        scheduleSave();
    if (!m_disposed)
        publish();
}

bool MutationOutbox::readyToSave()
{
    if (!m_store || !m_scope || m_disposed)
        return false;
    if (!m_storeReadable) {
        // Writing now would replace a stored queue nobody has seen. Try reading it again
        // instead; once that succeeds, the merged queue is saved.
        if (!m_loading)
            loadStored(m_generation);
        return false;
    }
    return true;
}

QCoro::Task<bool> MutationOutbox::saveEntry(OutboxEntry entry)
{
    if (!readyToSave())
        co_return false;
    // Encoded now: a later change makes a later save, and the store keeps their order.
    const OutboxDocument document = documentOf(entry);
    const QByteArray text = document.encode();
    StoredEntry written{digestOf(text), keysOf(document), document.setAside.has_value(), 0};
    // Compared with the last write asked for, not with the last one landed: a write still under
    // way (past its time limit) lands later, and the store then holds what it carries.
    LastWrite &last = lastWriteOf(entry);
    if (written.digest == last.digest)
        co_return written.digest == storedOf(entry).digest;
    written.write = ++m_writes;
    last = {written.digest, written.write};
    const auto limit = m_storeTimeout;
    auto late = std::make_shared<bool>(false);
    QCoro::Task<bool> writing =
        writeAndRecord(m_store, *m_scope, entry, QString::fromUtf8(text), std::move(written), late);
    const auto savedInTime = co_await withinTimeLimit(std::move(writing), limit);
    if (savedInTime)
        co_return *savedInTime;
    *late = true;
    qWarning() << "Command queue: saving took longer than" << limit.count()
               << "ms; the save goes on in the background";
    co_return false;
}

// Holds the store for as long as the write runs, also past its time limit, and records what it
// brings whenever it comes.
QCoro::Task<bool> MutationOutbox::writeAndRecord(std::shared_ptr<MutationOutboxStore> store,
                                                 MutationOutboxScope scope, OutboxEntry entry,
                                                 QString text, StoredEntry written,
                                                 std::shared_ptr<bool> late)
{
    QPointer<MutationOutbox> self(this);
    const int generation = m_generation;
    bool saved = true;
    try {
        co_await store->write(std::move(scope), entry, std::move(text));
    } catch (const std::exception &error) {
        qWarning() << "Command queue could not be saved:" << error.what();
        saved = false;
    }
    if (!self || !self->isCurrent(generation))
        co_return saved;
    self->recordWrite(entry, std::move(written), saved);
    // Nobody waits for it any more: what it changed is shown now, and what it lets follow is
    // saved (the waiting entry lets go of the refused commands it carried once their own entry
    // holds them).
    if (*late) {
        if (saved)
            self->saveInBackground(); // runs on its own, and shows the queue when it ends
        else
            self->publish();
    }
    co_return saved;
}

void MutationOutbox::recordWrite(OutboxEntry entry, StoredEntry written, bool saved)
{
    if (!saved) {
        LastWrite &last = lastWriteOf(entry);
        if (last.write == written.write)
            last.digest.clear(); // what the entry holds now is not known: the next save writes
        scheduleSave();
        return;
    }
    m_savePause = firstSavePause;
    if (!m_carried.isEmpty())
        saveCarried(); // the store takes writes again; runs on its own
    StoredEntry &stored = storedOf(entry);
    // The store keeps the order of an entry's writes; a later one may have been recorded already.
    if (written.write > stored.write)
        stored = std::move(written);
}

QCoro::Task<bool> MutationOutbox::saveAndPublish()
{
    QPointer<MutationOutbox> self(this);
    const int generation = m_generation;
    QCoro::Task<bool> saving = saveEntry(OutboxEntry::Waiting);
    const bool saved = co_await std::move(saving);
    if (self && isCurrent(generation))
        publish();
    co_return saved;
}

QCoro::Task<> MutationOutbox::saveAllAndPublish()
{
    QPointer<MutationOutbox> self(this);
    const int generation = m_generation;
    QCoro::Task<> saving = saveAll();
    co_await std::move(saving);
    if (self && isCurrent(generation))
        publish();
}

QCoro::Task<> MutationOutbox::saveAll()
{
    QPointer<MutationOutbox> self(this);
    const int generation = m_generation;
    // The waiting entry first: it carries what the refused one lacks. Once the refused entry
    // holds its commands, the waiting one lets them go.
    QCoro::Task<bool> savingWaiting = saveEntry(OutboxEntry::Waiting);
    co_await std::move(savingWaiting);
    if (!self || !isCurrent(generation))
        co_return;
    QCoro::Task<bool> savingRefused = saveEntry(OutboxEntry::Refused);
    const bool refusedSaved = co_await std::move(savingRefused);
    if (!self || !isCurrent(generation) || !refusedSaved)
        co_return;
    QCoro::Task<bool> lettingGo = saveEntry(OutboxEntry::Waiting);
    co_await std::move(lettingGo);
}

QCoro::Task<> MutationOutbox::saveInBackground()
{
    if (m_savingInBackground) {
        m_saveAfterBackground = true;
        co_return;
    }
    QPointer<MutationOutbox> self(this);
    m_savingInBackground = true;
    do {
        m_saveAfterBackground = false;
        QCoro::Task<> saving = saveAll(); // the scope's at the time it starts
        co_await std::move(saving);
        if (!self)
            co_return;
    } while (m_saveAfterBackground);
    m_savingInBackground = false;
    if (!m_disposed)
        publish();
}

void MutationOutbox::saveAgain()
{
    m_nextSave.reset();
    saveInBackground(); // runs on its own
    saveCarried();      // runs on its own
}

void MutationOutbox::scheduleSave()
{
    if (!m_timers || m_nextSave || m_disposed || !m_store || (!m_scope && m_carried.isEmpty()))
        return;
    m_nextSave = m_timers(m_savePause, [self = QPointer<MutationOutbox>(this)] {
        if (self)
            self->saveAgain();
    });
    m_savePause = std::min(m_savePause * 2, longestPause);
}

void MutationOutbox::publish()
{
    m_snapshots.add(snapshot());
}

} // namespace tavrik
