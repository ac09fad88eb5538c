/*
 * Turns a queued command's parameters into the title and detail line shown for it. describedBy
 * wraps a NamedCommand in a closure that reads the subject and the detail through the text
 * readers, then lets commandTitle choose between the feature's own title and the command's path.
 */
#include "features/outbox/presentation/queued_command_text.h"

namespace tavrik {

std::optional<QString> commandParamText(const MethodParams &params, const QString &name)
{
    const QJsonValue value = params.value(name);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (value.isString())
        return value.toString();
    return QString::fromUtf8(jsonText(value));
}

std::optional<QString> filledCommandParamText(const MethodParams &params, const QString &name)
{
    auto text = commandParamText(params, name);
    if (text && text->isEmpty())
        return std::nullopt;
    return text;
}

QString commandTitle(const std::optional<QString> &subject, CommandText title,
                     const PendingMutation &command, const AppLocalizations &l10n)
{
    if (!subject || subject->isEmpty())
        return l10n.outboxCommandFallback(command.path);
    return (l10n.*title)(*subject);
}

QueuedCommandDescriptions::Describe describedBy(NamedCommand how)
{
    // `how` is copied into the closure, but `subject` and `detail` stay bare char pointers, so the
    // strings behind them must outlive it, as literals do.
    return [how](const PendingMutation &command, const AppLocalizations &l10n) {
        QStringList details;
        // A null `detail` means no detail line; when it is set, `detailText` must be set too.
        if (how.detail) {
            if (const auto detail = filledCommandParamText(command.params, how.detail))
                details.append((l10n.*how.detailText)(*detail));
        }
        return OutboxCommandInfo{
            commandTitle(commandParamText(command.params, how.subject), how.title, command, l10n),
            how.icon, details};
    };
}

} // namespace tavrik
