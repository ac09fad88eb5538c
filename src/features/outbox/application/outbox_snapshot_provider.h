#pragma once

#include "core/state/notifier.h"
#include "core/state/notifier_provider.h"
#include "core/state/watch_scope.h"
#include "features/outbox/domain/outbox_snapshot.h"

#include <optional>

namespace tavrik {

// The latest snapshot the command queue has published; none until it publishes one.
class OutboxSnapshotNotifier : public Notifier<std::optional<OutboxSnapshot>>
{
public:
    std::optional<OutboxSnapshot> build(Ref &ref) override;
};

extern NotifierProvider<OutboxSnapshotNotifier> mutationOutboxSnapshotProvider;

// What a view shows of the queue: the latest published snapshot, or the queue's current one
// while none has been published yet. Watches both providers.
OutboxSnapshot watchOutboxSnapshot(WatchScope &scope);

} // namespace tavrik
