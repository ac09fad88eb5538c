/*
 * Carries one conversation through a turn on a copy of its own, so the answer reaches it whatever
 * is open meanwhile. find() takes the copy, begin() marks it running and saves it, publish() puts
 * in each state of the reply, and save() followed by end() closes the turn. The name is the
 * exception: it is taken back from the open or listed conversation, as the user may rename it
 * during the turn. The store kept since find() shows whether the user has changed by the time of
 * saving.
 */
#include "features/assistant/application/turn_conversation.h"

#include "core/state/container.h"
#include "core/time/clock_provider.h"
#include "features/assistant/application/active_thread.h"
#include "features/assistant/application/running_turns.h"
#include "features/assistant/application/threads_controller.h"
#include "features/assistant/data/thread_store.h"

namespace tavrik {

namespace {

std::optional<ChatThread> listed(Container &container, const QString &id)
{
    for (const ChatThread &thread : container.read(threadsControllerProvider)) {
        if (thread.id == id)
            return thread;
    }
    return std::nullopt;
}

std::optional<ChatThread> openWithId(Container &container, const QString &id)
{
    std::optional<ChatThread> open = container.read(activeThreadProvider);
    if (open && open->id == id)
        return open;
    return std::nullopt;
}

} // namespace

TurnConversation::TurnConversation(ChatThread thread, bool listed,
                                   std::shared_ptr<ThreadStore> store)
    : m_thread(std::move(thread))
    , m_listedAtStart(listed)
    , m_store(std::move(store))
{
}

TurnConversation TurnConversation::find(Container &container, const QString &id)
{
    const std::optional<ChatThread> inList = listed(container, id);
    std::shared_ptr<ThreadStore> store = container.read(threadStoreProvider);
    // The open copy wins over the listed one: sendMessage() has just added its question there, and
    // the list may not hold it before begin().
    if (const std::optional<ChatThread> open = openWithId(container, id))
        return TurnConversation(*open, inList.has_value(), std::move(store));
    if (inList)
        return TurnConversation(*inList, true, std::move(store));
    // Known nowhere: an empty conversation, which noteDeclined() takes as a sign to write nothing.
    return TurnConversation(ChatThread{id, {}, container.read(clockProvider)(), std::nullopt},
                            false, std::move(store));
}

void TurnConversation::publish(Container &container, const ChatMessage &message, bool first)
{
    add(container, message, first);
    container.notifier(runningTurnsProvider).set(m_thread);
    showIfOpen(container);
}

void TurnConversation::append(Container &container, const ChatMessage &message)
{
    add(container, message, true);
    showIfOpen(container);
}

void TurnConversation::add(Container &container, const ChatMessage &message, bool first)
{
    auto existing = std::find_if(m_thread.messages.begin(), m_thread.messages.end(),
                                 [&message](const ChatMessage &m) { return m.id == message.id; });
    // The pieces of one reply share an identifier: "He" is appended, then "Hello" replaces it, so
    // the conversation gains one message and updatedAt moves once. A message that is not found is
    // appended even when it is not the first.
    if (first || existing == m_thread.messages.end()) {
        m_thread.messages.append(message);
        m_thread.updatedAt = container.read(clockProvider)();
    } else {
        *existing = message;
    }
}

void TurnConversation::showIfOpen(Container &container) const
{
    if (const std::optional<ChatThread> open = openWithId(container, m_thread.id)) {
        ChatThread shown = m_thread;
        shown.name = open->name; // renamed meanwhile
        container.notifier(activeThreadProvider).show(shown);
    }
}

void TurnConversation::begin(Container &container)
{
    // Marked running before the save, so whoever reacts to the new list already finds the
    // conversation busy.
    container.notifier(runningTurnsProvider).set(m_thread);
    save(container);
    // Set only after the save, which would otherwise take a new conversation that is neither open
    // nor listed for a deleted one. From here on, being in neither place means it was deleted.
    m_listedAtStart = true;
}

void TurnConversation::end(Container &container) const
{
    // follow() calls this after save(), so opening the conversation finds the running copy until
    // the list holds the finished one.
    container.notifier(runningTurnsProvider).clear(m_thread.id);
}

void TurnConversation::save(Container &container) const
{
    // Another key means the server or user changed during the turn, and the controller would now
    // write into the wrong list.
    if (container.read(threadStoreProvider)->key() != m_store->key()) {
        saveElsewhere();
        return;
    }
    ChatThread thread = m_thread;
    if (const std::optional<ChatThread> open = openWithId(container, m_thread.id))
        thread.name = open->name;
    else if (const std::optional<ChatThread> inList = listed(container, m_thread.id))
        thread.name = inList->name;
    else if (m_listedAtStart)
        return; // deleted while the turn ran
    container.notifier(threadsControllerProvider).save(thread);
}

} // namespace tavrik

namespace tavrik {

void TurnConversation::saveElsewhere() const
{
    // The list shown now is another user's: the conversation goes first in its own user's
    // stored list, under the name stored there, and nowhere else.
    QList<ChatThread> threads = m_store->read();
    // Keeps the turn's own name when the stored list does not have the conversation.
    ChatThread thread = m_thread;
    for (const ChatThread &stored : threads) {
        if (stored.id == thread.id)
            thread.name = stored.name;
    }
    // The older copy goes before the new one is put first, so the identifier stays unique in the
    // list.
    threads.removeIf([&thread](const ChatThread &stored) { return stored.id == thread.id; });
    if (thread.isEmpty())
        return;
    threads.prepend(thread);
    m_store->write(threads);
}

} // namespace tavrik
