/*
 * Picks a lead's chip: conversion outranks the stage, so a converted lead's status is not looked
 * up.
 */
#include "features/leads/presentation/lead_chip.h"

namespace tavrik {

std::optional<LeadChip> leadChip(const Lead &lead, const StatusCatalog &catalog,
                                 const AppLocalizations &l10n)
{
    if (lead.converted)
        return LeadChip{l10n.leadsConverted(), StatusIntent::success};
    return stageChip(catalog, lead.status);
}

} // namespace tavrik
