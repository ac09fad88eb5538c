/*
 * Turns a material into the row description that measuring, painting and the accessible text
 * share. Height, paint and accessibleText each build that row afresh from the item and the
 * localizations in force, so the height measured belongs to the same content that is painted. The
 * localizations must be set before a card is measured, painted or read out.
 */
#include "features/materials/presentation/material_card.h"

#include "core/design/theme/glyphs.h"
#include "l10n/app_localizations.h"

namespace tavrik {

namespace {

// A value the material lacks adds no entry, so the card has no blank place for it.
void add(QList<EntityMeta> &meta, char32_t icon, const std::optional<QString> &text)
{
    if (text)
        meta.push_back({icon, *text});
}

} // namespace

EntityRow materialCardRow(const MaterialItem &item, const AppLocalizations &l10n)
{
    const bool edge = item.kind == MaterialKind::edge;
    EntityRow row;
    row.title = item.displayTitle();
    row.subtitle = item.manufacturer;
    row.leadingIcon = edge ? glyph::borderOuter : glyph::rectangle;
    row.statusLabel = edge ? l10n.materialsEdge() : l10n.materialsBoard();
    row.statusIntent = edge ? StatusIntent::warning : StatusIntent::info;
    row.statusPlacement = StatusPlacement::header;
    // The order of these calls is the order of the entries in the row.
    add(row.meta, glyph::straighten, item.formattedThickness(l10n));
    if (edge) {
        add(row.meta, glyph::height, item.formattedFitsThickness(l10n));
        add(row.meta, glyph::straighten, item.formattedEdgeWidth(l10n));
    } else {
        add(row.meta, glyph::aspectRatio, item.formattedSheetDimensions(l10n));
    }
    add(row.meta, glyph::palette, item.localizedColorFamily(l10n));
    return row;
}

int MaterialCard::height(const MaterialItem &item, int width) const
{
    return entityRowHeight(materialCardRow(item, *m_l10n), width);
}

void MaterialCard::paint(QPainter &painter, const QRect &rect, const MaterialItem &item,
                         const RowPaintState &state) const
{
    paintEntityRow(painter, rect, materialCardRow(item, *m_l10n), state);
}

QString MaterialCard::accessibleText(const MaterialItem &item) const
{
    return entityRowText(materialCardRow(item, *m_l10n));
}

} // namespace tavrik
