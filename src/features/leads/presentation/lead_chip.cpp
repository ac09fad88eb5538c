#include "features/leads/presentation/lead_chip.h"

namespace tavrik {

std::optional<LeadChip> leadChip(const Lead &lead, const StatusCatalog &catalog,
                                 const AppLocalizations &l10n)
{
    if (lead.converted)
        return LeadChip{l10n.leadsConverted(), StatusIntent::success};
    const CrmStatus stage = catalog.resolve(lead.status);
    if (stage.name.isEmpty())
        return std::nullopt;
    return LeadChip{stage.name, statusIntentOf(stage.type)};
}

} // namespace tavrik
