#pragma once

#include "features/outbox/domain/pending_mutation.h"
#include "features/outbox/presentation/outbox_command_info.h"
#include "l10n/app_localizations.h"

namespace tavrik {

// The title, icon and detail lines of a queued command in the current language, from its method
// path and the parameters it carries. A command the application does not know (or one without
// the value its title names) is titled "Command: " and its path.
OutboxCommandInfo describePendingMutation(const PendingMutation &command,
                                          const AppLocalizations &l10n);

} // namespace tavrik
