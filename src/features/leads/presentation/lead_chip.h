#pragma once

#include "core/crm/status_catalog.h"
#include "core/status/status_intent.h"
#include "features/leads/domain/lead.h"
#include "l10n/app_localizations.h"

#include <optional>

namespace tavrik {

// The status chip of a lead, on its card and its page.
struct LeadChip
{
    QString label;
    StatusIntent intent;

    friend bool operator==(const LeadChip &, const LeadChip &) = default;
};

// "Converted" (success) for a converted lead; else its stage resolved against the catalogue, in
// the colour of the stage's type (every stage is open while the catalogue is not loaded); none
// for a lead without a stage.
std::optional<LeadChip> leadChip(const Lead &lead, const StatusCatalog &catalog,
                                 const AppLocalizations &l10n);

} // namespace tavrik
