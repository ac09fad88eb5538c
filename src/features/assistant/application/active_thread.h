#pragma once

#include "core/state/notifier.h"
#include "core/state/notifier_provider.h"
#include "core/state/provider.h"
#include "features/assistant/domain/chat_thread.h"

#include <optional>

namespace tavrik {

// The conversation open on the chat screen; none means the next question starts a new one.
class ActiveThread : public Notifier<std::optional<ChatThread>>
{
public:
    std::optional<ChatThread> build(Ref &ref) override;

    // Adds the message at the end and sets the time of the change; with no open conversation,
    // opens a new one named by that clock reading.
    void append(const ChatMessage &message);
    // Replaces the message of the same identifier (the time of the change stays), or appends it
    // when there is none. Nothing without an open conversation.
    void replaceMessage(const ChatMessage &message);
    void show(const ChatThread &thread);
    void clear();
};

extern NotifierProvider<ActiveThread> activeThreadProvider;
// The identifier of the open conversation, empty when none is open. It changes only when
// another conversation opens, not with every streamed piece of an answer, so lists of
// conversations watch it instead of the conversation itself.
extern Provider<QString> activeThreadIdProvider;

} // namespace tavrik
