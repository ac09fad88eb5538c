#pragma once

#include "core/crm/stage_chip.h"
#include "features/leads/domain/lead.h"
#include "l10n/app_localizations.h"

#include <optional>

namespace tavrik {

// The status chip of a lead, on its card and its page.
using LeadChip = StageChip;

// "Converted" (success) for a converted lead; else its stage chip (none without a stage).
std::optional<LeadChip> leadChip(const Lead &lead, const StatusCatalog &catalog,
                                 const AppLocalizations &l10n);

} // namespace tavrik
