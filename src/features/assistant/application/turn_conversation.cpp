#include "features/assistant/application/turn_conversation.h"

#include "core/state/container.h"
#include "core/time/clock_provider.h"
#include "features/assistant/application/active_thread.h"
#include "features/assistant/application/running_turn.h"
#include "features/assistant/application/threads_controller.h"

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

TurnConversation::TurnConversation(ChatThread thread, bool listed)
    : m_thread(std::move(thread))
    , m_listedAtStart(listed)
{
}

TurnConversation TurnConversation::find(Container &container, const QString &id)
{
    const std::optional<ChatThread> inList = listed(container, id);
    if (const std::optional<ChatThread> open = openWithId(container, id))
        return TurnConversation(*open, inList.has_value());
    if (inList)
        return TurnConversation(*inList, true);
    return TurnConversation(ChatThread{id, {}, container.read(clockProvider)(), std::nullopt},
                            false);
}

void TurnConversation::publish(Container &container, const ChatMessage &message, bool first)
{
    auto existing = std::find_if(m_thread.messages.begin(), m_thread.messages.end(),
                                 [&message](const ChatMessage &m) { return m.id == message.id; });
    if (first || existing == m_thread.messages.end()) {
        m_thread.messages.append(message);
        m_thread.updatedAt = container.read(clockProvider)();
    } else {
        *existing = message;
    }
    container.notifier(runningTurnProvider).set(m_thread);
    if (const std::optional<ChatThread> open = openWithId(container, m_thread.id)) {
        ChatThread shown = m_thread;
        shown.name = open->name; // renamed meanwhile
        container.notifier(activeThreadProvider).show(shown);
    }
}

void TurnConversation::begin(Container &container) const
{
    container.notifier(runningTurnProvider).set(m_thread);
}

void TurnConversation::end(Container &container)
{
    container.notifier(runningTurnProvider).clear();
}

void TurnConversation::save(Container &container) const
{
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
