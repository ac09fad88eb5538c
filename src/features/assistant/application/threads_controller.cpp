/*
 * Keeps the list of conversations in memory and writes it whole to the current user's store after
 * each change. save(), rename() and deleteThread() edit a copy of the state and hand it to
 * store(), which replaces the state and then the stored list. The other holders of a conversation,
 * namely the open one, the running turn and the pending confirmation, are brought into line here
 * as well.
 */
#include "features/assistant/application/threads_controller.h"

#include "features/assistant/application/active_thread.h"
#include "features/assistant/application/new_chat_requests.h"
#include "features/assistant/application/pending_confirmation.h"
#include "features/assistant/application/running_turns.h"
#include "features/assistant/data/thread_store.h"

namespace tavrik {

QList<ChatThread> ThreadsController::build(Ref &ref)
{
    // Another server or user signed in: their own list (none while nobody is).
    return ref.watch(threadStoreProvider)->read();
}

void ThreadsController::save(const ChatThread &thread)
{
    if (thread.isEmpty())
        return;
    // The saved conversation leads and the rest keep their order: saving B into A, B, C gives B,
    // A, C.
    QList<ChatThread> threads{thread};
    for (const ChatThread &other : state()) {
        if (other.id != thread.id)
            threads.append(other);
    }
    store(threads);
}

void ThreadsController::open(const QString &id)
{
    for (const ChatThread &thread : state()) {
        if (thread.id == id) {
            // A turn of this conversation still running: its copy holds the question and the
            // answer so far, which the stored one does not yet.
            ChatThread shown = thread;
            // The name comes from the list because rename() changes the list and the open copy but
            // not the running one.
            if (const auto running = ref().notifier(runningTurnsProvider).find(id)) {
                shown = *running;
                shown.name = thread.name;
            }
            ref().notifier(activeThreadProvider).show(shown);
            return;
        }
    }
}

void ThreadsController::startNew()
{
    // Closed first, so that whoever reacts to the count finds no open conversation.
    ref().notifier(activeThreadProvider).clear();
    ref().notifier(newChatRequestsProvider).count();
}

void ThreadsController::rename(const QString &id, const QString &name)
{
    const QString trimmed = name.trimmed();
    QList<ChatThread> threads = state();
    for (ChatThread &thread : threads) {
        if (thread.id != id)
            continue;
        thread.name = trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
        ActiveThread &active = ref().notifier(activeThreadProvider);
        // Only the name is copied over: the open copy may hold messages of a running turn that the
        // listed one lacks.
        if (const std::optional<ChatThread> open = active.state(); open && open->id == id) {
            ChatThread renamed = *open;
            renamed.name = thread.name;
            active.show(renamed);
        }
        store(threads);
        return;
    }
}

void ThreadsController::deleteThread(const QString &id)
{
    QList<ChatThread> threads = state();
    if (threads.removeIf([&id](const ChatThread &thread) { return thread.id == id; }) == 0)
        return;
    // Closed before the turn is stopped, so the turn's last publish does not show the conversation
    // again.
    ActiveThread &active = ref().notifier(activeThreadProvider);
    if (const std::optional<ChatThread> open = active.state(); open && open->id == id)
        active.clear();
    // Its conversation is gone: its running turn, or approving, could only continue into
    // nothing.
    ref().notifier(runningTurnsProvider).stop(id);
    PendingConfirmation &pending = ref().notifier(pendingConfirmationProvider);
    if (const auto request = pending.state(); request && request->threadId == id)
        pending.clear();
    // Stored last: a turn that ends inside stop() still finds its conversation listed and saves
    // it, and this list, copied earlier, takes it out again. A turn that ends later finds it
    // neither open nor listed and saves nothing.
    store(threads);
}

void ThreadsController::store(const QList<ChatThread> &threads)
{
    setState(threads);
    ref().read(threadStoreProvider)->write(threads);
}

NotifierProvider<ThreadsController> threadsControllerProvider("threadsController");

} // namespace tavrik
