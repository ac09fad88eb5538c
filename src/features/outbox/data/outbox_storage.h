#pragma once

#include "core/time/one_shot_timers.h"
#include "features/outbox/data/mutation_outbox_store.h"
#include "features/outbox/data/outbox_document.h"
#include "features/outbox/domain/mutation_outbox_scope.h"
#include "features/outbox/domain/pending_mutation.h"
#include "features/outbox/domain/rejected_mutation.h"
#include "features/outbox/domain/set_aside_queue.h"
#include "features/outbox/domain/unsaved_work.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSet>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace tavrik {

// The queue the storage keeps: its lists and whose they are, read as they stand, and what the
// storage asks of it.
struct OutboxStorageHost
{
    const QList<PendingMutation> &pending;
    const QList<RejectedMutation> &refused;
    const std::optional<SetAsideQueue> &setAside;
    const std::optional<MutationOutboxScope> &scope;
    const int &generation; // counts scope changes
    const bool &disposed;
    std::function<void()> publish; // shows the queue as it is now
    std::function<void()> reload;  // reads the stored queue again (it could not be read)
};

// A scope's stored queue as read back: the stored entries, without the removals the store did
// not get yet, and the damaged ones kept aside.
struct StoredQueue
{
    OutboxDocument waiting;
    OutboxDocument refused;
    QList<KeptDamaged> kept;
};

// Appends the refused commands whose keys `into` does not hold yet.
void mergeRefused(QList<RejectedMutation> &into, const QList<RejectedMutation> &more);

// Keeps the queue in the store, in two entries: the waiting commands, saved before every send,
// and the refused ones, saved only when they change, so that a send never waits on them (the
// waiting entry carries a refused command until the refused entry holds it, so that a command is
// never in neither). It knows what each entry holds (by digest), so an unchanged queue is never
// written again; records a write that outlasts its time limit when it lands; tries a failed save
// again on its own schedule; and carries what a scope's store lacks when the user changes to that
// scope's store. A store that could not be read is never written.
class OutboxStorage : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds firstSavePause{5000};
    static constexpr std::chrono::milliseconds longestPause{5 * 60 * 1000};

    OutboxStorage(std::shared_ptr<MutationOutboxStore> store, std::chrono::milliseconds timeout,
                  OutboxStorageHost host);

    bool hasStore() const { return bool(m_store); }
    std::chrono::milliseconds timeout() const { return m_timeout; }
    void setTimers(OneShotTimers timers) { m_timers = std::move(timers); }

    // Forgets what the previous scope's store held: a new scope starts unread.
    void restart();
    // Whether the current scope's stored queue has been read (true without a store or scope).
    void setReadable(bool readable) { m_readable = readable; }
    // Reads the current scope's stored queue; none when it could not be read (nothing is saved
    // then, and it is read again on the save's schedule) or the scope changed meanwhile.
    QCoro::Task<std::optional<StoredQueue>> readStored(int generation);

    // Writes the entry unless its last write (landed or under way) holds the same; true when the
    // store holds it (in time).
    QCoro::Task<bool> saveEntry(OutboxEntry entry);
    QCoro::Task<> saveAll();
    // Saves both entries without anyone waiting for it; one such save at a time, and one more
    // after it when asked for meanwhile.
    QCoro::Task<> saveInBackground();
    // Saves now what the store lacks, carried work included. Returns at once.
    void saveAgain();
    // No save is tried again on the schedule any more.
    void stopRetrying() { m_nextSave.reset(); }

    // The commands in memory that the store does not hold; none without a scope or a store.
    QSet<QString> unsavedKeys() const;
    // The keys the store holds that the queue no longer does (a delivered or dismissed command
    // whose removal has not been saved); none without a scope or a store.
    QSet<QString> unsavedRemovals() const;
    // What was carried away from earlier scopes and their stores do not hold yet.
    UnsavedWork carriedWork() const;

    // Keeps what the current scope's store lacks before the scope changes.
    void carryAway();
    // What was carried away from `scope`, taken back: its removals are remembered for the
    // restore, its commands are the queue's again.
    struct TakenBack
    {
        QList<PendingMutation> pending;
        QList<RejectedMutation> refused;
    };
    std::optional<TakenBack> takeBackCarried(const MutationOutboxScope &scope);
    bool hasCarried() const { return !m_carried.isEmpty(); }
    // A command of `scope` was judged after the queue left that scope: that scope's store lets it
    // go at the next save that lands, or its restore leaves it out when the scope comes back first;
    // `refused`, when the server refused it, goes to that scope's refused commands in its place.
    void carryRemoval(const MutationOutboxScope &scope, const QString &key,
                      const std::optional<RejectedMutation> &refused = std::nullopt);
    // A command of the current scope was judged: a stored queue not read yet comes back without it.
    void removeOnRestore(const QString &key);
    // Writes the carried work into its own scopes' stores; one such run at a time.
    QCoro::Task<> saveCarried();

private:
    // What one entry of the store is known to hold.
    struct StoredEntry
    {
        QByteArray digest;     // of its document as this version writes it
        QSet<QString> keys;    // of the commands in it
        bool setAside = false; // it holds the notice of a set-aside queue
        int write = 0;         // the write that stored it (0: read at the restore)
    };
    // The last write asked of one entry: what it holds once the writes under way have landed.
    // Its digest is forgotten when that write fails, so that the next save writes again.
    struct LastWrite
    {
        QByteArray digest;
        int write = 0;
    };
    // One entry as the restore found it.
    struct LoadedEntry
    {
        std::optional<OutboxDocument> document;
        QByteArray digest;
        std::optional<KeptDamaged> kept; // it could never be read and was kept aside
        bool failed = false;             // it could not be read now: nothing may be saved
    };
    // What a scope's queue held that its store did not when the user changed: kept in memory
    // and carried to that scope's store at the next save that lands, or taken back into the
    // queue when that scope comes back first.
    struct CarriedWork
    {
        MutationOutboxScope scope;
        QList<PendingMutation> pending;
        QList<RejectedMutation> refused;
        QSet<QString> removed; // keys the store holds that are gone from the queue
        int count() const { return int(pending.size() + refused.size() + removed.size()); }
    };

    QCoro::Task<LoadedEntry> loadEntry(int generation, MutationOutboxScope scope,
                                       OutboxEntry entry);
    StoredQueue recordRead(LoadedEntry waiting, LoadedEntry refused);
    bool isCurrent(int generation) const
    {
        return m_host.generation == generation && !m_host.disposed;
    }
    bool isPending(const QString &key) const;
    // What an entry is to hold now.
    OutboxDocument documentOf(OutboxEntry entry) const;
    StoredEntry &storedOf(OutboxEntry entry);
    LastWrite &lastWriteOf(OutboxEntry entry);
    // Whether the store may be written now; when it has not been read yet, reads it instead.
    bool readyToSave();
    QCoro::Task<bool> writeAndRecord(std::shared_ptr<MutationOutboxStore> store,
                                     MutationOutboxScope scope, OutboxEntry entry, QString text,
                                     StoredEntry written, std::shared_ptr<bool> late);
    void recordWrite(OutboxEntry entry, StoredEntry written, bool saved);
    void scheduleSave();
    void dropCarried(const CarriedWork &landed);

    std::shared_ptr<MutationOutboxStore> m_store;
    std::chrono::milliseconds m_timeout;
    OutboxStorageHost m_host;
    OneShotTimers m_timers;
    bool m_readable = true; // the current scope's stored queue has been read
    bool m_loading = false; // a read of the stored queue is under way
    StoredEntry m_storedWaiting;
    StoredEntry m_storedRefused;
    LastWrite m_lastWaiting;
    LastWrite m_lastRefused;
    int m_writes = 0;                         // counts the writes started
    std::unique_ptr<OneShotTimer> m_nextSave; // the next try of a failed save
    std::chrono::milliseconds m_savePause = firstSavePause;
    bool m_savingInBackground = false;
    bool m_saveAfterBackground = false;
    QList<CarriedWork> m_carried;
    QSet<QString> m_removedBeforeRestore; // carried-back removals the restore must not adopt
    bool m_carrying = false;
    bool m_carryAgain = false;
};

} // namespace tavrik
