/*
 * Defines the pending confirmation's provider and its starting value.
 */
#include "features/assistant/application/pending_confirmation.h"

#include "features/assistant/data/thread_store.h"

namespace tavrik {

std::optional<PendingConfirmationRequest> PendingConfirmation::build(Ref &ref)
{
    // Read only to depend on it: a changed key rebuilds this state as empty.
    ref.watch(threadStoreKeyProvider);
    return std::nullopt;
}

NotifierProvider<PendingConfirmation> pendingConfirmationProvider("pendingConfirmation");

} // namespace tavrik
