#pragma once

#include "features/approvals/domain/pending_action_status.h"

#include <QString>

namespace tavrik {

class AppLocalizations;

// The status as the approvals list names it.
QString pendingActionStatusLabel(PendingActionStatus status, const AppLocalizations &l10n);

} // namespace tavrik
