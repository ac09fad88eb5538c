#pragma once

#include "features/orders/domain/sales_order.h"
#include "features/orders/domain/sales_order_delivery.h"
#include "features/production/domain/work_order.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QScrollArea;
class QVBoxLayout;

namespace tavrik {

class AppLocalizations;
class Container;
class DisplayFormats;
class Router;
class WatchScope;

// One sales order without a frame: its header (state, payments, amount, dates, delivery
// progress), then its design, stock reservation, production, deliveries, installation,
// warranty and invoicing, each block loading and failing on its own. While the order itself is
// read (again) a progress indicator stands in its place; a failed lookup shows the error view
// with a retry. F5 reads the order and its blocks again.
class OrderDetailView : public QWidget
{
    Q_OBJECT
public:
    OrderDetailView(Container &container, Router &router, QString name, QWidget *parent = nullptr);

    const QString &name() const { return m_name; }
    // Invalidates what the view shows, in the screen's order, without waiting for the values.
    void refresh();
    // What the view shows now: the progress indicator, the error view or the scrolling body.
    QWidget *currentView() const { return m_current; }

private:
    void render();
    void display(QWidget *view);
    QWidget *body(const SalesOrder &order);
    QWidget *header(const SalesOrder &order) const;
    QWidget *jobs(const SalesOrder &order);
    QWidget *jobCard(const WorkOrder &workOrder) const;
    QWidget *deliveries(const SalesOrder &order);
    QWidget *deliveryCard(const SalesOrderDelivery &delivery) const;

    Container &m_container;
    Router &m_router;
    QString m_name;
    WatchScope *m_scope;
    QVBoxLayout *m_layout;
    QPointer<QWidget> m_current;
    std::shared_ptr<const AppLocalizations> m_l10n;
    std::shared_ptr<const DisplayFormats> m_formats;
    QDateTime m_now;
};

// One line of a delivery note as the order shows it: "• name: qty uom", trimmed.
QString deliveryLineText(const SalesOrderDeliveryItem &item, const DisplayFormats &formats);

} // namespace tavrik
