/*
 * Keeps the open conversation, or none, as a notifier's state. append() and replaceMessage()
 * change a copy of the message list and set it as a new state, and replaceMessage() hands a
 * message it cannot find to append().
 */
#include "features/assistant/application/active_thread.h"

#include "core/time/clock_provider.h"
#include "features/assistant/application/clock_reading.h"
#include "features/assistant/data/thread_store.h"

namespace tavrik {

std::optional<ChatThread> ActiveThread::build(Ref &ref)
{
    // The conversation open under one server and user is never shown to the next.
    ref.watch(threadStoreKeyProvider);
    // Runs again when the watched key changes, which closes the open conversation.
    return std::nullopt;
}

void ActiveThread::append(const ChatMessage &message)
{
    // Read once, so a new conversation's identifier and its time come from the same moment.
    const QDateTime now = ref().read(clockProvider)();
    const std::optional<ChatThread> open = state();
    if (!open) {
        setState(ChatThread{clockReading(now), {message}, now, std::nullopt});
        return;
    }
    QList<ChatMessage> messages = open->messages;
    messages.append(message);
    setState(open->copyWith(std::move(messages), now));
}

void ActiveThread::replaceMessage(const ChatMessage &message)
{
    const std::optional<ChatThread> open = state();
    if (!open)
        return;
    QList<ChatMessage> messages = open->messages;
    for (ChatMessage &existing : messages) {
        if (existing.id == message.id) {
            existing = message;
            // The list is moved from here, so the loop must end with this match.
            setState(open->copyWith(std::move(messages)));
            return;
        }
    }
    append(message);
}

void ActiveThread::show(const ChatThread &thread)
{
    setState(thread);
}

void ActiveThread::clear()
{
    setState(std::nullopt);
}

NotifierProvider<ActiveThread> activeThreadProvider("activeThread");

Provider<QString> activeThreadIdProvider("activeThreadId", [](Ref &ref) {
    const std::optional<ChatThread> open = ref.watch(activeThreadProvider);
    return open ? open->id : QString();
});

} // namespace tavrik
