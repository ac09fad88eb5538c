/*
 * Maps a conversation's identifier to the tool running in it. set() and clear() change a copy of
 * the hash and publish it as the new state.
 */
#include "features/assistant/application/assistant_activity.h"

namespace tavrik {

void AssistantActivity::set(const QString &threadId, const QString &tool)
{
    QHash<QString, QString> tools = state();
    tools.insert(threadId, tool);
    setState(std::move(tools));
}

void AssistantActivity::clear(const QString &threadId)
{
    QHash<QString, QString> tools = state();
    // Clearing a conversation without an entry publishes nothing, so watchers are not notified in
    // vain.
    if (tools.remove(threadId))
        setState(std::move(tools));
}

std::optional<QString> AssistantActivity::of(const QHash<QString, QString> &tools,
                                             const QString &threadId)
{
    const auto found = tools.constFind(threadId);
    return found == tools.constEnd() ? std::nullopt : std::optional(*found);
}

NotifierProvider<AssistantActivity> assistantActivityProvider("assistantActivity");

} // namespace tavrik
