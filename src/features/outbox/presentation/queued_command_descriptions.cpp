/*
 * Maps a method path to the function that describes its commands, and falls back to a generic
 * title, the refresh glyph and no detail lines.
 */
#include "features/outbox/presentation/queued_command_descriptions.h"

#include "core/design/theme/glyphs.h"

namespace tavrik {

// The function must not be empty: describe() calls it unchecked, and an empty one throws
// std::bad_function_call.
void QueuedCommandDescriptions::add(const QString &path, Describe describe)
{
    m_describers.insert(path, std::move(describe));
}

OutboxCommandInfo QueuedCommandDescriptions::describe(const PendingMutation &command,
                                                      const AppLocalizations &l10n) const
{
    // Paths match exactly, including case.
    const auto found = m_describers.constFind(command.path);
    if (found == m_describers.constEnd())
        return {l10n.outboxCommandFallback(command.path), glyph::refresh, {}};
    return (*found)(command, l10n);
}

Provider<std::shared_ptr<const QueuedCommandDescriptions>>
    queuedCommandDescriptionsProvider("queuedCommandDescriptions", [](Ref &) {
        return std::make_shared<const QueuedCommandDescriptions>();
    });

} // namespace tavrik
