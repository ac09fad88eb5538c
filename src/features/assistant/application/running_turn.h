#pragma once

#include "core/state/notifier.h"
#include "core/state/notifier_provider.h"
#include "features/assistant/domain/chat_thread.h"

#include <optional>

namespace tavrik {

// The conversation of the turn that runs now, as the turn has built it so far (its question and
// the answer up to the last piece received); none between turns. The chat screen shows the
// typing indicator only under this conversation, and opening it again mid-turn shows this copy
// rather than the stored one, which does not hold the running turn yet.
class RunningTurn : public Notifier<std::optional<ChatThread>>
{
public:
    std::optional<ChatThread> build(Ref &) override { return std::nullopt; }
    void set(const ChatThread &thread) { setState(thread); }
    void clear() { setState(std::nullopt); }
};

extern NotifierProvider<RunningTurn> runningTurnProvider;

} // namespace tavrik
