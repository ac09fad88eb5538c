#pragma once

#include "core/api/frappe_client.h"
#include "core/api/pending_resender.h"
#include "core/time/one_shot_timers.h"
#include "features/outbox/data/mutation_outbox_store.h"
#include "features/outbox/data/outbox_document.h"
#include "features/outbox/data/outbox_sender.h"
#include "features/outbox/data/outbox_storage.h"
#include "features/outbox/data/ready_gate.h"
#include "features/outbox/data/snapshot_stream.h"
#include "features/outbox/domain/mutation_outbox_scope.h"
#include "features/outbox/domain/outbox_snapshot.h"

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

// The client of the signed-in session when that session is the given scope's server and user;
// none otherwise (nobody signed in, or someone else).
using SessionClientOf =
    std::function<std::optional<FrappeClient>(const MutationOutboxScope &scope)>;

// The queue of commands that must reach the server even when the connection is gone.
//
// This is the queue the features call: it holds the lists, the scope and the snapshot. Keeping
// them in the store is `OutboxStorage`'s job; deciding what the server judged and the pace of the
// tries is `OutboxSender`'s.
//
// `execute` stores a command before sending it; if the server never judged it (no connection,
// no answer, a gateway's 502/503/504, a reply that is not the server's JSON such as a proxy's or
// a portal's page, a server error or a 429, a session that is gone: 401 or a 403 saying it
// expired), the command stays and the caller gets MutationQueued. Waiting commands are sent
// again, oldest first and one run at a time; a re-sent command that the server refuses moves to
// the list of refused commands, kept until the user removes it, and may be sent again from there.
// The first send and every re-send are judged by the same rule, so that a command the server may
// have carried out before failing is never dropped and queued again under a new key. Every
// attempt carries the command's idempotency key, so the server carries each command out once, and
// a command has at most one request on its way at a time, from the moment it is queued.
//
// Bound to a session (`followSession`), the queue sends only over the session's own client for
// its scope, and refuses any other (a late answer of a previous user's client sends nothing), and
// it tries waiting commands on its own: after a pause that starts at `firstPause` and doubles with
// each try the server did not judge, up to `longestPause`, and starts again at `firstPause` once a
// command is judged. An answer to another call starts a run only when no pause is being waited
// out; `retryPending` ("Send now") goes at once.
//
// The queue is stored per server and user (the scope), in two entries: the waiting commands,
// saved before every send, and the refused ones, saved only when they change, so that a send
// never waits on them (the waiting entry carries a refused command until the refused entry holds
// it, so that a command is never in neither). A queue stored by an earlier version as one
// document is read and split. While nobody is signed in, or without a store, it lives in memory
// only. Every read and write of the store is waited for at most `storeTimeout`; a store that
// cannot be reached is never overwritten: until a read succeeds the queue is kept in memory, and
// what the store held is merged in once it can be read. A stored queue that can never be read
// (damaged) is kept by the store under a recovery key, and saving goes on; a command in memory is
// never dropped. The snapshot then tells of the set-aside queue and what could be read back of
// it, also after a restart, until the user dismisses it.
//
// A command the store does not hold (its save failed or has not ended: a locked keyring, a full
// disk) is never shown as safely waiting: the snapshot names it as not saved on this computer.
// The save is tried again at the next change, on the queue's own schedule (after `firstSavePause`,
// doubling up to `longestPause`) and at `saveAgain`; a command stays in memory and goes on being
// sent meanwhile. A delivered (or dismissed) command whose removal could not be saved is unsaved
// work too (the application asks before it ends with any): it is taken out at the next save that
// lands, and never sent again meanwhile.
//
// Work started under one scope stops recording when the scope changes (or the outbox is
// disposed): its remaining results never reach another user's lists or storage. What that
// scope's store did not hold yet (commands, removals) is not dropped with it: it is kept in
// memory and written into that scope's own store at the next save that lands, or taken back into
// the queue when the same server and user come back first. So is the end of a command answered
// after its user left: that user's queue lets it go rather than send it again, and keeps a re-send
// run's refusal in their refused list (the caller of `execute` is told the answer instead).
class MutationOutbox : public QObject, public PendingResender
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds defaultStoreTimeout{2000};
    static constexpr std::chrono::milliseconds firstPause = OutboxSender::firstPause;
    static constexpr std::chrono::milliseconds longestPause = OutboxSender::longestPause;
    static constexpr std::chrono::milliseconds firstSavePause = OutboxStorage::firstSavePause;

    explicit MutationOutbox(std::shared_ptr<MutationOutboxStore> store = {},
                            std::optional<MutationOutboxScope> scope = {},
                            std::chrono::milliseconds storeTimeout = defaultStoreTimeout);

    // From now on sends only over the client `sessionClient` names for the queue's scope, and
    // tries waiting commands on its own schedule, waiting on `timers`.
    void followSession(SessionClientOf sessionClient, OneShotTimers timers);

    // Empties the queue in memory and loads the one stored for `scope`; finishes when it has
    // been read (at once without a scope or a store), or after the store's time limit.
    QCoro::Task<> activate(std::optional<MutationOutboxScope> scope);

    // Queues, stores and sends a command; returns the server's whole reply. Raises
    // MutationQueued when the server never judged it (the command stays queued), AuthFailure
    // without queuing anything when `client` is not the session's own, and any other failure
    // unchanged after dropping the command.
    QCoro::Task<QJsonObject> execute(FrappeClient client, QString path, MethodParams params);

    // Sends the waiting commands again now, oldest first, over `client` when it is the session's
    // own; returns at once while a run is going on. Never raises for a command's failure.
    QCoro::Task<> retryPending(FrappeClient client);
    // Starts a run over `client` when commands wait, no pause is being waited out and it is the
    // session's own client; returns at once.
    void sendWhenDue(FrappeClient client);
    // An answer came to `client`: sends when due, as above.
    void answeredBy(FrappeClient client) override { sendWhenDue(std::move(client)); }

    // Removes every refused command with this key.
    QCoro::Task<> dismissRejected(QString key);
    QCoro::Task<> clearRejected();
    // Forgets the notice of a set-aside queue (the store keeps its copy).
    QCoro::Task<> dismissSetAside();
    // Puts the refused command with this key back among the waiting ones, with the same key,
    // and sends the waiting commands (after the run going on, if any). Finishes when that run
    // has ended; never raises for a command's failure.
    QCoro::Task<> resendRejected(FrappeClient client, QString key);

    OutboxSnapshot snapshot() const
    {
        return {m_pending,
                m_refused,
                m_setAside,
                m_lastWaitReason,
                m_storage.unsavedKeys(),
                m_unconfirmed,
                m_storage.unsavedRemovals(),
                m_storage.carriedWork()};
    }
    // Later snapshots, each delivered on a later turn of the event loop.
    Subscription listen(SnapshotStream::Listener listener);
    int pendingCount() const override { return static_cast<int>(m_pending.size()); }
    bool isBusy() const { return m_sender.runGeneration().has_value(); }
    const std::optional<MutationOutboxScope> &scope() const { return m_scope; }
    // Counts the changes of scope: a command waiting under one generation belongs to its user.
    int scopeGeneration() const { return m_generation; }

    // Queues and stores a command without sending it, when the queue is `scope`'s: for a
    // command whose session the server refused, which goes with that server and user's next
    // run. False, with nothing queued, when the queue is then another scope's or closed.
    // Finishes once the queue is saved, or after the store's time limit.
    QCoro::Task<bool> hold(MutationOutboxScope scope, QString path, MethodParams params);

    // Saves now what the store lacks (and reads again a stored queue that could not be read):
    // the window came back to the front, perhaps once the keyring was unlocked. Returns at once.
    void saveAgain();

    // Closes the snapshot stream; work still under way records nothing more.
    void dispose();

Q_SIGNALS:
    // The queue was disposed: no snapshot follows.
    void closed();

private:
    // Reads the scope's stored queue and takes it in.
    QCoro::Task<> loadStored(int generation);
    // Takes the stored queue read back, merged with what was queued meanwhile.
    void adopt(StoredQueue stored);
    bool isPending(const QString &key) const;
    // Whether `client` may send this queue's commands: the session's own for the queue's scope.
    bool isSessionClient(const FrappeClient &client) const;
    // A command was judged: the next pause is the first one again, and the connection stands.
    void resetPause();
    void tryOnSchedule();
    // The queue waits on an unjudged try of the command: shows why, and whether the server may
    // have carried the command out.
    void noteWaiting(const SendOutcome &outcome, const QString &key);
    // Whether a run should send this command now: still waiting, and no request of it on its way.
    bool isDue(const QString &key) const;
    // Saves the waiting entry (before a send), then shows the queue, unless the scope changed or
    // the outbox went meanwhile.
    QCoro::Task<bool> saveAndPublish();
    // Saves both entries, then shows the queue.
    QCoro::Task<> saveAllAndPublish();
    QCoro::Task<> reject(PendingMutation command, std::optional<QString> reason);
    // A command of `scope` was judged after the queue left that scope: that user's queue lets it
    // go, into their refused list when `refused` says the server refused it.
    QCoro::Task<> letGoElsewhere(MutationOutboxScope scope, QString key,
                                 std::optional<RejectedMutation> refused = std::nullopt);
    void removePending(const QString &key);
    void publish();
    bool isCurrent(int generation) const { return m_generation == generation && !m_disposed; }

    QList<PendingMutation> m_pending;
    QList<RejectedMutation> m_refused;
    SnapshotStream m_snapshots;
    std::optional<SetAsideQueue> m_setAside;
    std::optional<MutationOutboxScope> m_scope;
    ReadyGate m_ready;
    int m_generation = 0; // counts scope changes
    bool m_disposed = false;
    WaitReason m_lastWaitReason = WaitReason::NotJudged; // why the last unjudged try did not go
    QSet<QString> m_unconfirmed; // waiting commands whose answer was lost or unreadable
    SessionClientOf m_sessionClient;
    // Both read the queue above, so they come after it.
    OutboxStorage m_storage;
    OutboxSender m_sender;
};

} // namespace tavrik
