#pragma once

#include "features/outbox/domain/pending_mutation.h"

#include <QList>

namespace tavrik {

// A stored queue that could not be read and was put aside under a recovery key, so that saving
// could go on. Its commands are no longer sent; `readBack` holds those that could still be made
// out of what it held (waiting and refused ones, in their stored order), possibly none.
struct SetAsideQueue
{
    QList<PendingMutation> readBack;

    friend bool operator==(const SetAsideQueue &, const SetAsideQueue &) = default;
};

} // namespace tavrik
