#pragma once

#include "core/design/lists/list_row_painter.h"
#include "core/design/theme/text_fit.h"
#include "features/warehouse/presentation/stock_item_row.h"

#include <QFont>

#include <memory>

namespace tavrik {

class AppLocalizations;
class DisplayFormats;

// A stock item as a painted list row: its name (two lines at most) above its code, the stock
// unit with a small warehouse icon. A card that opens in place shows a chevron at the right
// (a close mark while open); open, it shows under a divider the item's balance in each
// warehouse (the available quantity, in the danger colour at 0 or less, and the reserved one in
// brackets when there is one), "Not stocked anywhere", the failure, or a thin bar while they
// load, and last the "Open" button (the row's one pressable part). The selected item is drawn
// as a marked card.
class StockItemCard : public ListRowPainter<StockItemRow>
{
public:
    void setContext(std::shared_ptr<const AppLocalizations> l10n);
    // Where the loading bar's moving stretch is (0 … 1); negative: a still bar.
    void setLoadingPhase(double phase) { m_phase = phase; }

    int height(const StockItemRow &row, int width) const override;
    void paint(QPainter &painter, const QRect &rect, const StockItemRow &row,
               const RowPaintState &state) const override;
    QList<RowPart> parts(const StockItemRow &row, const QRect &rect) const override;
    QString accessibleText(const StockItemRow &row) const override;

    // What a balance line says, for the list and its tests: the available quantity with the
    // unit, whether it is drawn in the danger colour, and the reserved part (empty when none).
    struct BalanceLine
    {
        QString warehouse;
        QString available;
        bool danger = false;
        QString reserved;
    };
    BalanceLine balanceLine(const StockBalance &balance, const std::optional<QString> &uom) const;

private:
    struct Layout;
    Layout layOut(const StockItemRow &row, int width) const;
    int balancesHeight(const StockItemRow &row, int width) const;
    QRect openRect(const QRect &rect) const;
    void followTheme() const;
    void paintBalances(QPainter &painter, const QRect &box, const StockItemRow &row) const;
    void paintOpen(QPainter &painter, const QRect &rect, const RowPaintState &state) const;

    std::shared_ptr<const AppLocalizations> m_l10n;
    std::shared_ptr<const DisplayFormats> m_formats;
    double m_phase = -1.0;
    // Measured once per theme: the rows of a long list share them.
    mutable QFont m_titleFont;
    mutable TextFit m_titleFit;
};

} // namespace tavrik
