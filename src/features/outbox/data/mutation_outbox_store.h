#pragma once

#include "features/outbox/domain/mutation_outbox_scope.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace tavrik {

// The two entries a scope's queue is kept in. The waiting commands are saved at every change of
// them and before every send; the refused ones, kept until the user removes them, are saved
// only when they change, in an entry of their own, so that a send never waits on them.
enum class OutboxEntry { Waiting, Refused };

// The storage key of a scope's entry: the scope's own for the waiting commands (where earlier
// versions kept the whole queue), "<storage key>#refused" for the refused ones.
inline QString outboxEntryKey(const MutationOutboxScope &scope, OutboxEntry entry)
{
    return entry == OutboxEntry::Waiting ? scope.storageKey()
                                         : scope.storageKey() + QStringLiteral("#refused");
}

// A damaged stored queue once copied aside: the key of the copy (empty when the entry held
// nothing) and as much of its text as could be read.
struct KeptDamaged
{
    QString recoveryKey;
    QString text;
};

// Where each scope's command queue is kept between runs, in its two entries. A stored queue that
// can never be read raises OutboxFormatError; failures of the storage itself are raised as what
// they are (as SecureStoreError from protected storage). Nothing is ever deleted.
class MutationOutboxStore
{
public:
    virtual ~MutationOutboxStore() = default;

    // The stored document's text, or none when the scope's entry holds none.
    virtual QCoro::Task<std::optional<QString>> read(MutationOutboxScope scope,
                                                     OutboxEntry entry) = 0;
    virtual QCoro::Task<> write(MutationOutboxScope scope, OutboxEntry entry, QString text) = 0;
    // Copies what the scope's entry holds, as it is, under a recovery key of its own and
    // returns that key with the text it could read (the key is empty when the entry holds
    // nothing); the next write then replaces the entry and leaves the copy alone. The same damaged
    // entry is always kept under the same key.
    virtual QCoro::Task<KeptDamaged> keepDamaged(MutationOutboxScope scope, OutboxEntry entry) = 0;
};

} // namespace tavrik
