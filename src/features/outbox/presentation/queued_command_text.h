#pragma once

#include "features/outbox/domain/pending_mutation.h"
#include "features/outbox/presentation/queued_command_descriptions.h"
#include "l10n/app_localizations.h"

#include <optional>

namespace tavrik {

// The pieces a feature describes its queued commands with (QueuedCommandDescriptions), so that
// every command reads its parameters and falls back the same way.

// A parameter in its text form; none when it is missing or null.
std::optional<QString> commandParamText(const MethodParams &params, const QString &name);

// A parameter's text when it is present and not empty.
std::optional<QString> filledCommandParamText(const MethodParams &params, const QString &name);

using CommandText = QString (AppLocalizations::*)(const QString &) const;

// The title naming `subject`; "Command: " and the path when the subject is missing or empty.
QString commandTitle(const std::optional<QString> &subject, CommandText title,
                     const PendingMutation &command, const AppLocalizations &l10n);

// A command titled after one of its parameters, with at most one detail line from another (shown
// when that one is present and not empty).
struct NamedCommand
{
    const char *subject;
    CommandText title;
    char32_t icon;
    const char *detail = nullptr;
    CommandText detailText = nullptr;
};

QueuedCommandDescriptions::Describe describedBy(NamedCommand how);

} // namespace tavrik
