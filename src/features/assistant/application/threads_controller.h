#pragma once

#include "core/state/notifier.h"
#include "core/state/notifier_provider.h"
#include "features/assistant/domain/chat_thread.h"

#include <QList>
#include <QString>

namespace tavrik {

// The conversations, the most recently saved first, as stored on the device. The only writer of
// the stored list; the list in memory is not cut while the application runs.
class ThreadsController : public Notifier<QList<ChatThread>>
{
public:
    QList<ChatThread> build(Ref &ref) override;

    // Puts the conversation first (replacing its older copy) and stores the list. A
    // conversation without messages is not saved.
    void save(const ChatThread &thread);
    // Opens the listed conversation with this identifier; nothing when none has it.
    void open(const QString &id);
    // No open conversation: the next question starts a new one (counted in
    // newChatRequestsProvider).
    void startNew();
    // Names a listed conversation in place (a blank name removes the name), also the open one.
    void rename(const QString &id, const QString &name);
    // Removes a listed conversation; closes it when open and drops a confirmation it was
    // waiting for.
    void deleteThread(const QString &id);

private:
    void store(const QList<ChatThread> &threads);
};

extern NotifierProvider<ThreadsController> threadsControllerProvider;

} // namespace tavrik
