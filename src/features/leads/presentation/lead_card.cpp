/*
 * Turns leads into list cards holding finished texts, so a card has to be made again when the
 * catalogue or the language changes. leadCards applies LeadCard::of to the rows of a list state.
 */
#include "features/leads/presentation/lead_card.h"

#include "core/design/theme/glyphs.h"
#include "features/leads/presentation/lead_chip.h"

namespace tavrik {

LeadCard LeadCard::of(const Lead &lead, const StatusCatalog &catalog, const AppLocalizations &l10n)
{
    EntityRow row;
    row.title = lead.displayName();
    // A lead without a person's name takes its organisation as title; comparing with the title
    // keeps it from appearing twice.
    if (lead.organization && *lead.organization != row.title)
        row.subtitle = lead.organization;
    if (const std::optional<LeadChip> chip = leadChip(lead, catalog, l10n)) {
        row.statusLabel = chip->label;
        row.statusIntent = chip->intent;
    }
    row.statusPlacement = StatusPlacement::header;
    if (lead.mobileNo)
        row.meta.push_back({glyph::phone, *lead.mobileNo});
    if (lead.source)
        row.meta.push_back({glyph::questionAnswer, *lead.source});
    return {lead, std::move(row)};
}

AsyncValue<PagedList<LeadCard>> leadCards(const AsyncValue<PagedList<Lead>> &state,
                                          const StatusCatalog &catalog,
                                          const AppLocalizations &l10n)
{
    return pagedCards<LeadCard>(
        state, [&](const Lead &lead) { return LeadCard::of(lead, catalog, l10n); });
}

} // namespace tavrik
