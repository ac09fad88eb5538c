#pragma once

#include "core/state/notifier.h"
#include "core/state/notifier_provider.h"
#include "features/assistant/domain/chat_thread.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tavrik {

// The conversations whose turns run now, each as its turn has built it so far (its question and
// the answer up to the last piece received). Turns of different conversations run side by side:
// one that hangs keeps only its own conversation busy. The chat screen shows the typing
// indicator and the stop control only under such a conversation, and opening it again mid-turn
// shows this copy rather than the stored one, which does not hold the running turn yet.
class RunningTurns : public Notifier<QList<ChatThread>>
{
public:
    // A turn belongs to the server and user it was asked under: when they change (a sign-out,
    // another user signing in), every running turn stops, and none asks that server anything
    // more with the departed user's client or hands the next user its requests. What a turn
    // streamed stays in its own user's conversation.
    QList<ChatThread> build(Ref &ref) override;

    // Adds the conversation, or replaces its copy.
    void set(const ChatThread &thread);
    // Its turn has ended: the conversation and its stop action are forgotten.
    void clear(const QString &id);
    std::optional<ChatThread> find(const QString &id) const;
    bool isRunning(const QString &id) const { return find(id).has_value(); }

    // What ends the conversation's running turn when the user stops it.
    void onStop(const QString &id, std::function<void()> stop);
    // Ends the conversation's running turn, keeping what it has built; nothing when none runs.
    void stop(const QString &id);

private:
    void stopAll();

    QHash<QString, std::function<void()>> m_stops;
};

extern NotifierProvider<RunningTurns> runningTurnsProvider;

} // namespace tavrik
