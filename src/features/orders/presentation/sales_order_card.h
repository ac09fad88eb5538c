#pragma once

#include "core/design/lists/list_row_painter.h"
#include "features/orders/domain/sales_order.h"

#include <QDateTime>

#include <memory>

namespace tavrik {

class AppLocalizations;
class DisplayFormats;

// An order as a painted list row: the customer (else the order's name) with the name below,
// the state at the right; the amount and, once something was delivered, the delivered share;
// the order and delivery dates, the delivery in the danger colour when late. The selected
// order is drawn as a marked card.
class SalesOrderCard : public ListRowPainter<SalesOrder>
{
public:
    // The texts, formats and "now" the rows are drawn with, and the order marked as selected.
    void setContext(std::shared_ptr<const AppLocalizations> l10n, QDateTime now);
    void setSelected(std::optional<QString> name) { m_selected = std::move(name); }

    int height(const SalesOrder &order, int width) const override;
    void paint(QPainter &painter, const QRect &rect, const SalesOrder &order,
               const RowPaintState &state) const override;
    QString accessibleText(const SalesOrder &order) const override;

    // What the card says, for the list and its tests.
    QString title(const SalesOrder &order) const;
    std::optional<QString> deliveredShare(const SalesOrder &order) const;
    QStringList dates(const SalesOrder &order) const;
    bool deliveryLate(const SalesOrder &order) const { return order.isLateAt(m_now); }

private:
    int titleHeight(const SalesOrder &order, int width) const;

    std::shared_ptr<const AppLocalizations> m_l10n;
    std::shared_ptr<const DisplayFormats> m_formats;
    QDateTime m_now;
    std::optional<QString> m_selected;
};

} // namespace tavrik
