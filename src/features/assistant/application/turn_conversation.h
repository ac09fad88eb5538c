#pragma once

#include "features/assistant/domain/chat_thread.h"

#include <QString>

namespace tavrik {

class Container;

// The conversation a turn belongs to: the one in which the question was asked. The turn keeps
// its own copy, so its answer never lands in another conversation when the user opens another
// one, starts a new one or deletes this one meanwhile. Each publication also shows in the open
// conversation while that is this one.
class TurnConversation
{
public:
    // The open conversation when it has this identifier, else the listed one, else an empty one.
    static TurnConversation find(Container &container, const QString &id);

    const QString &id() const { return m_thread.id; }
    const QList<ChatMessage> &messages() const { return m_thread.messages; }

    // Marks the conversation as the running turn's (runningTurnProvider).
    void begin(Container &container) const;
    // The first publication of a message appends it (and sets the time of the change), later
    // ones replace it.
    void publish(Container &container, const ChatMessage &message, bool first);
    // Stores the conversation as it now is, under the name it now has; not when it was listed
    // when the turn began and has been deleted since.
    void save(Container &container) const;
    // The turn has ended: no conversation is the running turn's any more.
    static void end(Container &container);

private:
    TurnConversation(ChatThread thread, bool listed);

    ChatThread m_thread;
    bool m_listedAtStart;
};

} // namespace tavrik
