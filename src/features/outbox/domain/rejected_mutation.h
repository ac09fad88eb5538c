#pragma once

#include "features/outbox/domain/pending_mutation.h"

#include <optional>

namespace tavrik {

// A command that the server refused, with what the server or the failure said, if anything.
struct RejectedMutation
{
    PendingMutation command;
    std::optional<QString> reason;

    friend bool operator==(const RejectedMutation &, const RejectedMutation &) = default;
};

} // namespace tavrik
