/*
 * Turns the queue's published snapshots into provider state that views can watch.
 */
#include "features/outbox/application/outbox_snapshot_provider.h"

#include "features/outbox/application/mutation_outbox_providers.h"

#include <memory>

namespace tavrik {

std::optional<OutboxSnapshot> OutboxSnapshotNotifier::build(Ref &ref)
{
    const auto outbox = ref.watch(mutationOutboxProvider);
    auto subscription = std::make_shared<Subscription>(
        outbox->listen([this](const OutboxSnapshot &snapshot) { setState(snapshot); }));
    // The listener uses this directly, so it must be cancelled on disposal.
    ref.onDispose([subscription] { subscription->cancel(); });
    return std::nullopt;
}

NotifierProvider<OutboxSnapshotNotifier> mutationOutboxSnapshotProvider("mutationOutboxSnapshot");

OutboxSnapshot watchOutboxSnapshot(WatchScope &scope)
{
    // The queue is watched too, as it supplies the snapshot until the first one is published.
    const auto outbox = scope.watch(mutationOutboxProvider);
    const auto latest = scope.watch(mutationOutboxSnapshotProvider);
    return latest ? *latest : outbox->snapshot();
}

} // namespace tavrik
