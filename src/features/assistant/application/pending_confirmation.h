#pragma once

#include "core/state/notifier.h"
#include "core/state/notifier_provider.h"
#include "features/assistant/domain/assistant_event.h"

#include <QString>

#include <optional>

namespace tavrik {

// Actions the server's assistant waits to have approved, with the conversation whose question
// proposed them: approving continues that conversation, whichever is open by then.
struct PendingConfirmationRequest
{
    QString threadId;
    AssistantNeedsConfirmation request;

    friend bool operator==(const PendingConfirmationRequest &,
                           const PendingConfirmationRequest &) = default;
};

// Set when a request for confirmation arrives; cleared when the user approves or rejects it, or
// deletes its conversation.
class PendingConfirmation : public Notifier<std::optional<PendingConfirmationRequest>>
{
public:
    // Dropped when another server or user signs in.
    std::optional<PendingConfirmationRequest> build(Ref &ref) override;
    void set(const PendingConfirmationRequest &request) { setState(request); }
    void clear() { setState(std::nullopt); }
};

extern NotifierProvider<PendingConfirmation> pendingConfirmationProvider;

} // namespace tavrik
