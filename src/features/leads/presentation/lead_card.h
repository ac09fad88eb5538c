#pragma once

#include "core/crm/status_catalog.h"
#include "core/design/lists/entity_row_painter.h"
#include "core/pagination/paged_cards.h"
#include "core/state/async_value.h"
#include "features/leads/domain/lead.h"
#include "l10n/app_localizations.h"

namespace tavrik {

// A lead as the list shows it: the lead and its card, drawn by the list. The card is made when
// the rows, the catalogue or the language arrive: its title is the lead's display name, its
// subtitle the organisation (unless that is the title), the chip of leadChip beside the title,
// and the mobile number and source below.
struct LeadCard
{
    Lead lead;
    EntityRow row;

    static LeadCard of(const Lead &lead, const StatusCatalog &catalog,
                       const AppLocalizations &l10n);

    // Same lead, shown the same way.
    friend bool operator==(const LeadCard &a, const LeadCard &b)
    {
        return a.lead.name == b.lead.name && a.row == b.row;
    }
};

// The cards of a list state: loading and failures as they are, the rows as cards.
AsyncValue<PagedList<LeadCard>> leadCards(const AsyncValue<PagedList<Lead>> &state,
                                          const StatusCatalog &catalog,
                                          const AppLocalizations &l10n);

} // namespace tavrik
