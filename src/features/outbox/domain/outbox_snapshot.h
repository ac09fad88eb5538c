#pragma once

#include "features/outbox/domain/pending_mutation.h"
#include "features/outbox/domain/rejected_mutation.h"
#include "features/outbox/domain/set_aside_queue.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace tavrik {

// What readers see of the command queue at one moment: the waiting and the refused commands,
// each oldest first, the stored queue set aside as unreadable (until the user dismisses it), and
// whether the last try that left commands waiting found no connection, and the keys of the
// commands (waiting or refused) that are not saved on this computer: a failed save, tried again.
struct OutboxSnapshot
{
    QList<PendingMutation> pending;
    QList<RejectedMutation> rejected;
    std::optional<SetAsideQueue> setAside;
    bool connectionLost = false;
    QSet<QString> unsaved;

    int pendingCount() const { return static_cast<int>(pending.size()); }
    int rejectedCount() const { return static_cast<int>(rejected.size()); }
    int unsavedCount() const { return static_cast<int>(unsaved.size()); }
    bool isSaved(const QString &key) const { return !unsaved.contains(key); }
    bool isEmpty() const { return pending.isEmpty() && rejected.isEmpty(); }

    friend bool operator==(const OutboxSnapshot &, const OutboxSnapshot &) = default;
};

} // namespace tavrik
