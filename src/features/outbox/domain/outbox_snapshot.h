#pragma once

#include "features/outbox/domain/pending_mutation.h"
#include "features/outbox/domain/rejected_mutation.h"
#include "features/outbox/domain/set_aside_queue.h"
#include "features/outbox/domain/unsaved_work.h"
#include "features/outbox/domain/wait_reason.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace tavrik {

// What readers see of the command queue at one moment: the waiting and the refused commands,
// each oldest first, the stored queue set aside as unreadable (until the user dismisses it), why
// the last try that left commands waiting did not go through, the keys of the
// commands (waiting or refused) that are not saved on this computer (a failed save, tried
// again), and the keys of the waiting commands whose answer was lost or could not be read: the
// server may have carried those out already. Unsaved work also counts the removals the store
// has not taken yet (a delivered command still stored would be sent again after a restart) and
// what a previous user's queue left unsaved when the user changed, kept in memory until that
// user's store takes it: the application asks before it ends with any of it.
struct OutboxSnapshot
{
    QList<PendingMutation> pending;
    QList<RejectedMutation> rejected;
    std::optional<SetAsideQueue> setAside;
    WaitReason lastWaitReason = WaitReason::NotJudged;
    QSet<QString> unsaved;
    QSet<QString> unconfirmed;
    QSet<QString> unsavedRemovals;
    UnsavedWork unsavedElsewhere;

    int pendingCount() const { return static_cast<int>(pending.size()); }
    int rejectedCount() const { return static_cast<int>(rejected.size()); }
    int unsavedCount() const { return static_cast<int>(unsaved.size()); }
    // Everything lost or brought back if the application ended now.
    UnsavedWork unsavedWork() const
    {
        return UnsavedWork{unsavedCount(), static_cast<int>(unsavedRemovals.size())} +
               unsavedElsewhere;
    }
    int unsavedWorkCount() const { return unsavedWork().total(); }
    bool isSaved(const QString &key) const { return !unsaved.contains(key); }
    bool isEmpty() const { return pending.isEmpty() && rejected.isEmpty(); }
    int unconfirmedCount() const { return static_cast<int>(unconfirmed.size()); }
    // What to say of a waiting command. An answer once lost stays said until the server judges
    // the command: a later try that finds no connection does not undo what the first may have done.
    // Whatever else stopped the last try holds the commands after it too; a lost answer tells
    // nothing of theirs.
    WaitReason waitReasonOf(const QString &key) const
    {
        if (unconfirmed.contains(key))
            return WaitReason::AnswerLost;
        return lastWaitReason == WaitReason::AnswerLost ? WaitReason::NotJudged : lastWaitReason;
    }

    friend bool operator==(const OutboxSnapshot &, const OutboxSnapshot &) = default;
};

} // namespace tavrik
