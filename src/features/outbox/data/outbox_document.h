#pragma once

#include "features/outbox/domain/pending_mutation.h"
#include "features/outbox/domain/rejected_mutation.h"
#include "features/outbox/domain/set_aside_queue.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace tavrik {

// The stored form of one entry of a scope's queue (an earlier version kept the whole queue in one
// such document): {"version": 1, "pending": […], "rejected": […]}, each
// list oldest first, a command as {"key", "path", "params"}, a refused one as
// {"command", "reason"} with a null reason when there is none; while the user has not dismissed
// a queue set aside as unreadable, also "setAside": {"readBack": […]} with the commands read
// back of it.
struct OutboxDocument
{
    static constexpr int version = 1;

    QList<PendingMutation> pending;
    QList<RejectedMutation> rejected;
    std::optional<SetAsideQueue> setAside;

    QByteArray encode() const;
    // Throws OutboxFormatError naming the first rule the text breaks; nothing of a broken
    // document is taken.
    static OutboxDocument decode(const QString &text);
    // The commands that can still be made out of a text that does not decode: every waiting,
    // refused and earlier read-back command that is whole, in stored order. A text cut short (a
    // part of it missing) gives the commands before the cut.
    static QList<PendingMutation> readBack(const QString &text);

    friend bool operator==(const OutboxDocument &, const OutboxDocument &) = default;
};

} // namespace tavrik
