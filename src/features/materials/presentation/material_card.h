#pragma once

#include "core/design/lists/entity_row_painter.h"
#include "features/materials/domain/material_item.h"

#include <memory>

namespace tavrik {

class AppLocalizations;

// A material as its card shows it: the kind's icon, the title with the decor code, the
// manufacturer below, the kind chip ("Board" info, "Edge" warning) beside the title, then the
// thickness, for an edge the board thickness it fits and its width, for a board the sheet's
// dimensions, and the colour.
EntityRow materialCardRow(const MaterialItem &item, const AppLocalizations &l10n);

// The list's painter of material cards; the cards cannot be tapped. The rows are described
// when drawn, so a new page or language costs nothing for the rows not on screen.
class MaterialCard : public ListRowPainter<MaterialItem>
{
public:
    void setLocalizations(std::shared_ptr<const AppLocalizations> l10n)
    {
        m_l10n = std::move(l10n);
    }

    // Each card as tall as its text and values need, the values wrapping onto further lines:
    // nothing is left out. The list measures only the cards the user comes near.
    int height(const MaterialItem &item, int width) const override;
    void paint(QPainter &painter, const QRect &rect, const MaterialItem &item,
               const RowPaintState &state) const override;
    QString accessibleText(const MaterialItem &item) const override;

private:
    std::shared_ptr<const AppLocalizations> m_l10n;
};

} // namespace tavrik
