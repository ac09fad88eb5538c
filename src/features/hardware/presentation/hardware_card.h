#pragma once

#include "core/design/lists/entity_row_painter.h"
#include "features/hardware/domain/hardware_item.h"

#include <memory>

namespace tavrik {

class AppLocalizations;

// A hardware item as its card shows it, laid out by its kind: the kind's icon, the title with
// brand and model, the kind chip beside it, the subtitle (for a hinge with an overlay, how the
// door sits; else the model or the brand) and the kind's values below.
EntityRow hardwareCardRow(const HardwareItem &item, const AppLocalizations &l10n);

// The list's painter of hardware cards; the cards cannot be tapped. The rows are described
// when drawn, so a new page or language costs nothing for the rows not on screen.
class HardwareCard : public ListRowPainter<HardwareItem>
{
public:
    void setLocalizations(std::shared_ptr<const AppLocalizations> l10n)
    {
        m_l10n = std::move(l10n);
    }

    // Each card as tall as its text and values need, the values wrapping onto further lines:
    // nothing is left out. The list measures only the cards the user comes near.
    int height(const HardwareItem &item, int width) const override;
    void paint(QPainter &painter, const QRect &rect, const HardwareItem &item,
               const RowPaintState &state) const override;
    QString accessibleText(const HardwareItem &item) const override;

private:
    std::shared_ptr<const AppLocalizations> m_l10n;
};

} // namespace tavrik
