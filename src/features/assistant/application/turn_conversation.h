#pragma once

#include "features/assistant/domain/chat_thread.h"

#include <QString>

#include <memory>

namespace tavrik {

class Container;
class ThreadStore;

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

    // Marks the conversation as one whose turn runs (runningTurnsProvider) and stores it with
    // its question, so that it is listed (and can be opened again) while the turn runs.
    void begin(Container &container);
    // The first publication of a message appends it (and sets the time of the change), later
    // ones replace it.
    void publish(Container &container, const ChatMessage &message, bool first);
    // Appends a message outside any turn (a note of what the user decided).
    void append(Container &container, const ChatMessage &message);
    // Stores the conversation as it now is, under the name it now has; not when it was listed
    // when the turn began and has been deleted since. Always in the list of the server and
    // user it was asked under, also when another has signed in meanwhile.
    void save(Container &container) const;
    // The turn has ended: the conversation is no longer among the running ones.
    void end(Container &container) const;

private:
    TurnConversation(ChatThread thread, bool listed, std::shared_ptr<ThreadStore> store);

    void add(Container &container, const ChatMessage &message, bool first);
    void showIfOpen(Container &container) const;
    void saveElsewhere() const;

    ChatThread m_thread;
    bool m_listedAtStart;
    std::shared_ptr<ThreadStore> m_store;
};

} // namespace tavrik
