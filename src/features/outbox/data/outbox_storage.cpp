#include "features/outbox/data/outbox_storage.h"

#include "features/outbox/data/time_limit.h"
#include "features/outbox/domain/outbox_format_error.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QPointer>

#include <algorithm>
#include <exception>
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

} // namespace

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

OutboxStorage::OutboxStorage(std::shared_ptr<MutationOutboxStore> store,
                             std::chrono::milliseconds timeout, OutboxStorageHost host)
    : m_store(std::move(store))
    , m_timeout(timeout)
    , m_host(std::move(host))
{
}

void OutboxStorage::restart()
{
    m_loading = false;
    m_storedWaiting = {};
    m_storedRefused = {};
    m_lastWaiting = {};
    m_lastRefused = {};
    m_nextSave.reset();
    m_savePause = firstSavePause;
    m_removedBeforeRestore.clear();
}

QCoro::Task<std::optional<StoredQueue>> OutboxStorage::readStored(int generation)
{
    QPointer<OutboxStorage> self(this);
    const MutationOutboxScope scope = *m_host.scope;
    m_loading = true;
    // Both entries are asked for at once.
    QCoro::Task<LoadedEntry> readingWaiting = loadEntry(generation, scope, OutboxEntry::Waiting);
    QCoro::Task<LoadedEntry> readingRefused = loadEntry(generation, scope, OutboxEntry::Refused);
    LoadedEntry waiting = co_await std::move(readingWaiting);
    LoadedEntry refused = co_await std::move(readingRefused);
    if (!self || !isCurrent(generation))
        co_return std::nullopt;
    m_loading = false;
    if (waiting.failed || refused.failed) {
        // Nothing is saved until a read succeeds, so the stored queue is kept; it is read again
        // on the save's schedule.
        scheduleSave();
        co_return std::nullopt;
    }
    co_return recordRead(std::move(waiting), std::move(refused));
}

StoredQueue OutboxStorage::recordRead(LoadedEntry waiting, LoadedEntry refused)
{
    m_readable = true;
    StoredQueue stored{waiting.document.value_or(OutboxDocument{}),
                       refused.document.value_or(OutboxDocument{}),
                       {}};
    m_storedWaiting = {waiting.digest, keysOf(stored.waiting), stored.waiting.setAside.has_value(),
                       0};
    m_storedRefused = {refused.digest, keysOf(stored.refused), stored.refused.setAside.has_value(),
                       0};
    // Removals of an earlier stay of this scope that never landed: still stored, so still unsaved
    // until the save after the restore takes them out; never sent again meanwhile.
    const QSet<QString> removed = std::exchange(m_removedBeforeRestore, {});
    const auto wasRemoved = [&removed](const auto &key) { return removed.contains(key); };
    for (OutboxDocument *document : {&stored.waiting, &stored.refused}) {
        document->pending.removeIf(
            [&](const PendingMutation &command) { return wasRemoved(command.key); });
        document->rejected.removeIf(
            [&](const RejectedMutation &entry) { return wasRemoved(entry.command.key); });
    }
    m_lastWaiting = {waiting.digest, 0};
    m_lastRefused = {refused.digest, 0};
    for (const std::optional<KeptDamaged> &kept : {waiting.kept, refused.kept}) {
        if (kept)
            stored.kept.append(*kept);
    }
    return stored;
}

std::optional<OutboxStorage::TakenBack>
OutboxStorage::takeBackCarried(const MutationOutboxScope &scope)
{
    for (auto work = m_carried.begin(); work != m_carried.end(); ++work) {
        if (work->scope != scope)
            continue;
        // The restore merges them with what the store holds, and the save after it lands them.
        TakenBack taken{work->pending, work->refused};
        m_removedBeforeRestore = work->removed;
        m_carried.erase(work);
        return taken;
    }
    return std::nullopt;
}

bool OutboxStorage::isPending(const QString &key) const
{
    return std::any_of(m_host.pending.cbegin(), m_host.pending.cend(),
                       [&key](const PendingMutation &command) { return command.key == key; });
}

QCoro::Task<OutboxStorage::LoadedEntry>
OutboxStorage::loadEntry(int generation, MutationOutboxScope scope, OutboxEntry entry)
{
    QPointer<OutboxStorage> self(this);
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

QSet<QString> OutboxStorage::unsavedKeys() const
{
    QSet<QString> unsaved;
    if (!m_store || !m_host.scope)
        return unsaved; // kept in memory by design while nobody is signed in
    const auto isStored = [this](const QString &key) {
        return m_storedWaiting.keys.contains(key) || m_storedRefused.keys.contains(key);
    };
    for (const PendingMutation &command : m_host.pending) {
        if (!isStored(command.key))
            unsaved.insert(command.key);
    }
    for (const RejectedMutation &entry : m_host.refused) {
        if (!isStored(entry.command.key))
            unsaved.insert(entry.command.key);
    }
    return unsaved;
}

QSet<QString> OutboxStorage::unsavedRemovals() const
{
    if (!m_store || !m_host.scope)
        return {};
    QSet<QString> removed = m_removedBeforeRestore;
    for (const QSet<QString> *stored : {&m_storedWaiting.keys, &m_storedRefused.keys}) {
        for (const QString &key : *stored) {
            const bool refused = std::any_of(
                m_host.refused.cbegin(), m_host.refused.cend(),
                [&key](const RejectedMutation &entry) { return entry.command.key == key; });
            if (!isPending(key) && !refused)
                removed.insert(key);
        }
    }
    return removed;
}

UnsavedWork OutboxStorage::carriedWork() const
{
    UnsavedWork carried;
    for (const CarriedWork &work : m_carried)
        carried = carried + UnsavedWork{int(work.pending.size() + work.refused.size()),
                                        int(work.removed.size())};
    return carried;
}

void OutboxStorage::carryAway()
{
    if (!m_host.scope || !m_store || m_host.disposed)
        return;
    CarriedWork work{*m_host.scope, {}, {}, unsavedRemovals()};
    const QSet<QString> unsaved = unsavedKeys();
    for (const PendingMutation &command : std::as_const(m_host.pending)) {
        if (unsaved.contains(command.key))
            work.pending.append(command);
    }
    for (const RejectedMutation &entry : std::as_const(m_host.refused)) {
        if (unsaved.contains(entry.command.key))
            work.refused.append(entry);
    }
    if (work.count() > 0)
        m_carried.append(std::move(work));
}

void OutboxStorage::carryRemoval(const MutationOutboxScope &scope, const QString &key,
                                 const std::optional<RejectedMutation> &refused)
{
    if (!m_store || m_host.disposed)
        return;
    auto work =
        std::find_if(m_carried.begin(), m_carried.end(),
                     [&scope](const CarriedWork &carried) { return carried.scope == scope; });
    if (work == m_carried.end())
        work = m_carried.insert(m_carried.end(), CarriedWork{scope, {}, {}, {}});
    // Carried because its own save had not landed: it goes all the same, and the store, should it
    // hold it after all, lets it go.
    work->pending.removeIf([&key](const PendingMutation &command) { return command.key == key; });
    work->removed.insert(key);
    // Written after the removal, so the store holds it only as refused.
    if (refused)
        mergeRefused(work->refused, {*refused});
}

void OutboxStorage::removeOnRestore(const QString &key)
{
    if (!m_readable)
        m_removedBeforeRestore.insert(key);
}

void OutboxStorage::dropCarried(const CarriedWork &landed)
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

QCoro::Task<> OutboxStorage::saveCarried()
{
    if (m_carrying) {
        m_carryAgain = true;
        co_return;
    }
    if (m_carried.isEmpty() || !m_store || m_host.disposed)
        co_return;
    QPointer<OutboxStorage> self(this);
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
    if (!m_host.disposed)
        m_host.publish();
}

bool OutboxStorage::readyToSave()
{
    if (!m_store || !m_host.scope || m_host.disposed)
        return false;
    if (!m_readable) {
        // Writing now would replace a stored queue nobody has seen. Try reading it again
        // instead; once that succeeds, the merged queue is saved.
        if (!m_loading)
            m_host.reload();
        return false;
    }
    return true;
}

QCoro::Task<bool> OutboxStorage::saveEntry(OutboxEntry entry)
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
    const auto limit = m_timeout;
    auto late = std::make_shared<bool>(false);
    QCoro::Task<bool> writing = writeAndRecord(m_store, *m_host.scope, entry,
                                               QString::fromUtf8(text), std::move(written), late);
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
QCoro::Task<bool> OutboxStorage::writeAndRecord(std::shared_ptr<MutationOutboxStore> store,
                                                MutationOutboxScope scope, OutboxEntry entry,
                                                QString text, StoredEntry written,
                                                std::shared_ptr<bool> late)
{
    QPointer<OutboxStorage> self(this);
    const int generation = m_host.generation;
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
            self->m_host.publish();
    }
    co_return saved;
}

void OutboxStorage::recordWrite(OutboxEntry entry, StoredEntry written, bool saved)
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

QCoro::Task<> OutboxStorage::saveAll()
{
    QPointer<OutboxStorage> self(this);
    const int generation = m_host.generation;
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

QCoro::Task<> OutboxStorage::saveInBackground()
{
    if (m_savingInBackground) {
        m_saveAfterBackground = true;
        co_return;
    }
    QPointer<OutboxStorage> self(this);
    m_savingInBackground = true;
    do {
        m_saveAfterBackground = false;
        QCoro::Task<> saving = saveAll(); // the scope's at the time it starts
        co_await std::move(saving);
        if (!self)
            co_return;
    } while (m_saveAfterBackground);
    m_savingInBackground = false;
    if (!m_host.disposed)
        m_host.publish();
}

void OutboxStorage::saveAgain()
{
    m_nextSave.reset();
    saveInBackground(); // runs on its own
    saveCarried();      // runs on its own
}

void OutboxStorage::scheduleSave()
{
    if (!m_timers || m_nextSave || m_host.disposed || !m_store ||
        (!m_host.scope && m_carried.isEmpty()))
        return;
    m_nextSave = m_timers(m_savePause, [self = QPointer<OutboxStorage>(this)] {
        if (self)
            self->saveAgain();
    });
    m_savePause = std::min(m_savePause * 2, longestPause);
}

OutboxDocument OutboxStorage::documentOf(OutboxEntry entry) const
{
    if (entry == OutboxEntry::Refused)
        return {{}, m_host.refused, m_host.setAside};
    OutboxDocument document{m_host.pending, {}, std::nullopt};
    // Whatever the refused entry does not hold yet goes with the waiting commands, so that a
    // command moved from one list to the other is never stored in neither.
    for (const RejectedMutation &entry : m_host.refused) {
        if (!m_storedRefused.keys.contains(entry.command.key))
            document.rejected.append(entry);
    }
    if (m_host.setAside && !m_storedRefused.setAside)
        document.setAside = m_host.setAside;
    return document;
}

OutboxStorage::StoredEntry &OutboxStorage::storedOf(OutboxEntry entry)
{
    return entry == OutboxEntry::Waiting ? m_storedWaiting : m_storedRefused;
}

OutboxStorage::LastWrite &OutboxStorage::lastWriteOf(OutboxEntry entry)
{
    return entry == OutboxEntry::Waiting ? m_lastWaiting : m_lastRefused;
}

} // namespace tavrik
