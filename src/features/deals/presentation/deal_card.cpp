/*
 * Maps a deal to the row the list paints and copies that row into the content of a card widget.
 * The stage is resolved only while the row is made, so the two forms cannot differ in label or
 * intent.
 */
#include "features/deals/presentation/deal_card.h"

#include "core/crm/stage_chip.h"
#include "core/design/theme/glyphs.h"

namespace tavrik {

DealCard DealCard::of(const Deal &deal, const StatusCatalog &catalog)
{
    EntityRow row;
    row.title = deal.organization;
    row.subtitle = deal.nextStep;
    // A deal without a chip leaves both status fields at their defaults; the placement below is
    // set either way.
    if (const std::optional<StageChip> chip = stageChip(catalog, deal.status)) {
        row.statusLabel = chip->label;
        row.statusIntent = chip->intent;
    }
    row.statusPlacement = StatusPlacement::header;
    if (deal.mobileNo)
        row.meta.push_back({glyph::phone, *deal.mobileNo});
    // The deal is kept beside its row, since the list needs its name for row keys and routes.
    return {deal, std::move(row)};
}

EntityCard::Content DealCard::cardContent() const
{
    EntityCard::Content content;
    content.title = row.title;
    content.subtitle = row.subtitle;
    content.statusLabel = row.statusLabel;
    content.statusIntent = row.statusIntent;
    content.statusPlacement = row.statusPlacement;
    content.meta = row.meta;
    return content;
}

AsyncValue<PagedList<DealCard>> dealCards(const AsyncValue<PagedList<Deal>> &state,
                                          const StatusCatalog &catalog)
{
    return pagedCards<DealCard>(state,
                                [&](const Deal &deal) { return DealCard::of(deal, catalog); });
}

} // namespace tavrik
