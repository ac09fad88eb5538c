#pragma once

#include "core/crm/status_catalog.h"
#include "core/design/cards/entity_card.h"
#include "core/design/lists/entity_row_painter.h"
#include "core/pagination/paged_cards.h"
#include "features/deals/domain/deal.h"

namespace tavrik {

// A deal as a card shows it: the organisation as title, the next step below, the stage chip
// beside the title (resolved against the catalogue, none without a stage) and the mobile
// number. The list paints it; the customer's page shows the same content in an EntityCard.
struct DealCard
{
    Deal deal;
    EntityRow row;

    static DealCard of(const Deal &deal, const StatusCatalog &catalog);

    // The same content as a card widget, without tap and hero tag (the customer's page).
    EntityCard::Content cardContent() const;

    friend bool operator==(const DealCard &a, const DealCard &b)
    {
        return a.deal.name == b.deal.name && a.row == b.row;
    }
};

AsyncValue<PagedList<DealCard>> dealCards(const AsyncValue<PagedList<Deal>> &state,
                                          const StatusCatalog &catalog);

} // namespace tavrik
