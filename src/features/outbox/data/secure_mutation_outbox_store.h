#pragma once

#include "core/async/async_lock.h"
#include "core/storage/secure_store.h"
#include "features/outbox/data/mutation_outbox_store.h"

#include <memory>

namespace tavrik {

// The command queues in the platform's protected storage, each entry of a scope under its own
// storage key (see outboxEntryKey).
//
// Protected storage limits the size of one entry (Windows Credential Manager refuses secrets
// over 2,560 bytes), and a queue can be far larger. A document up to `partBytes` of UTF-8 is
// stored whole under the storage key; a larger one is split into parts under
// "<storage key>#<generation>.<index>" (a scope's storage key never holds "#"), and the storage
// key then holds a small manifest {"parts", "generation", "sha256"}. Parts are written under a
// new generation before the manifest that names them, so a write cut short leaves the previous
// document readable; the previous generation's parts are removed afterwards. Reads and writes of
// one entry take turns, so a read never sees a manifest whose parts are being replaced; the two
// entries do not wait for each other, so a send's save never waits behind the refused ones'.
//
// A damaged entry is kept under "<storage key>#damaged-<digest>", the digest naming what the
// entry held; its parts, up to the first missing one, are copied to "<recovery key>.<index>".
class SecureMutationOutboxStore : public MutationOutboxStore
{
public:
    static constexpr int partBytes = 2048;
    // The most parts one entry has. The waiting entry holds what was queued in one stretch
    // offline, a few hundred bytes a command: kilobytes. The refused entry holds every refused
    // command until the user removes it, each with the server's reason: kilobytes too, tens of
    // kilobytes for a few hundred. 4 MiB (some ten thousand commands) is far beyond either and
    // still reads back in one start, so a manifest naming more parts is damaged, and a larger
    // document is not written at all: its entry keeps what it held, and the queue shows the
    // commands it lacks as not saved on this computer.
    static constexpr int maxDocumentBytes = 4 * 1024 * 1024;
    static constexpr int maxParts = maxDocumentBytes / partBytes;

    explicit SecureMutationOutboxStore(std::shared_ptr<SecureStore> storage);

    // Raises SecureStoreError when the storage fails, and OutboxFormatError when a part is
    // missing, the manifest names more than `maxParts` parts, or the parts do not add up to the
    // document their manifest describes.
    QCoro::Task<std::optional<QString>> read(MutationOutboxScope scope, OutboxEntry entry) override;
    // Raises std::length_error, storing nothing, for a document of more than `maxParts` parts.
    QCoro::Task<> write(MutationOutboxScope scope, OutboxEntry entry, QString text) override;
    QCoro::Task<KeptDamaged> keepDamaged(MutationOutboxScope scope, OutboxEntry entry) override;

    static QString partKey(const QString &storageKey, qint64 generation, int index);

private:
    QCoro::Task<std::optional<QString>> readUnlocked(QString storageKey);
    QCoro::Task<> removeParts(QString storageKey, qint64 generation, int parts);

    std::shared_ptr<SecureStore> m_storage;
    AsyncLock &turnsOf(OutboxEntry entry);

    AsyncLock m_waitingTurns;
    AsyncLock m_refusedTurns;
};

} // namespace tavrik
