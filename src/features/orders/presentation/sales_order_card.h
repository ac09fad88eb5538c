#pragma once

#include "core/design/lists/list_row_painter.h"
#include "core/design/theme/text_fit.h"
#include "features/orders/domain/sales_order.h"

#include <QDateTime>
#include <QHash>

#include <functional>
#include <memory>

namespace tavrik {

class AppLocalizations;
class DisplayFormats;

// An order as a painted list row: the customer (else the order's name) with the name below,
// the state at the right; the amount and, once something was delivered, the delivered share;
// the order and delivery dates, the delivery in the danger colour when late; at the bottom right
// the start-production button (the row's one pressable part), busy while that order's start
// runs. The selected order is drawn as a marked card.
class SalesOrderCard : public ListRowPainter<SalesOrder>
{
public:
    // The texts, formats and "now" the rows are drawn with.
    void setContext(std::shared_ptr<const AppLocalizations> l10n, QDateTime now);
    // Whether the start of that order runs now, and how far the busy ring has turned (0 … 1).
    void setBusyCheck(std::function<bool(const QString &order)> isBusy)
    {
        m_isBusy = std::move(isBusy);
    }
    void setSpin(double spin) { m_spin = spin; }

    int height(const SalesOrder &order, int width) const override;
    void paint(QPainter &painter, const QRect &rect, const SalesOrder &order,
               const RowPaintState &state) const override;
    QList<RowPart> parts(const SalesOrder &order, const QRect &rect) const override;
    QString accessibleText(const SalesOrder &order) const override;

    // What the card says, for the list and its tests.
    QString title(const SalesOrder &order) const;
    std::optional<QString> deliveredShare(const SalesOrder &order) const;
    QStringList dates(const SalesOrder &order) const;
    bool deliveryLate(const SalesOrder &order) const { return order.isLateAt(m_now); }

private:
    int titleLines(const SalesOrder &order, int width) const;
    int chipWidth(SalesOrderStatus status) const;
    QRect buttonRect(const QRect &rect) const;
    void paintTitle(QPainter &painter, const QRect &box, const QString &text, int lines) const;

    std::shared_ptr<const AppLocalizations> m_l10n;
    std::shared_ptr<const DisplayFormats> m_formats;
    QDateTime m_now;
    std::function<bool(const QString &)> m_isBusy;
    double m_spin = 0.0;
    // Measured once per theme and language: the rows of a long list share them.
    mutable TextFit m_titleFit;
    mutable QHash<int, int> m_chipWidths; // by status
    mutable QFont m_chipFont;
};

} // namespace tavrik
