#pragma once

#include "core/design/detail/record_view.h"
#include "core/design/states/empty_view.h"
#include "features/orders/domain/sales_order.h"
#include "features/orders/domain/sales_order_delivery.h"
#include "features/orders/presentation/order_card_column.h"
#include "features/production/domain/work_order.h"

#include <QDateTime>
#include <QPointer>

#include <memory>

namespace tavrik {

class AppLocalizations;
class DisplayFormats;
class OrderInstallationSection;
class OrderInvoicingSection;
class Router;

// One sales order without a frame: its header (state, payments, amount, dates, delivery
// progress), then its design, stock reservation, production, deliveries, installation,
// warranty and invoicing, each block loading and failing on its own. While the order itself is
// read first a progress indicator stands in its place; a failed lookup shows the error view
// with a retry. F5 reads the order and its blocks again, the page staying as it is drawn until
// new values arrive, and as it was when the reading fails.
class OrderDetailView : public RecordView
{
    Q_OBJECT
public:
    OrderDetailView(Container &container, Router &router, QString name, QWidget *parent = nullptr);

    const QString &name() const { return m_name; }
    // Invalidates what the view shows, in the screen's order, without waiting for the values.
    void refresh();

protected:
    void render() override;

private:
    void displayUnlessHeld(QWidget *view, bool isBody = false);
    // Shows another reading of the order in the body drawn, when it is; false when the body
    // must be drawn (anew).
    bool showsInPlace(const SalesOrder &order);
    void replaceInPage(QPointer<QWidget> &shown, QWidget *replacement);
    QWidget *body(const SalesOrder &order);
    QWidget *header(const SalesOrder &order) const;
    QWidget *jobs(const SalesOrder &order);
    QWidget *emptyBlock(EmptyView::Content content, QWidget *action) const;
    OrderCardColumn *continuedColumn(QWidget *shown, bool empty) const;
    OrderCardColumn::Entry jobCard(const WorkOrder &workOrder) const;
    QWidget *deliveries(const SalesOrder &order);
    OrderCardColumn::Entry deliveryCard(const SalesOrderDelivery &delivery) const;

    Router &m_router;
    QString m_name;
    std::shared_ptr<const AppLocalizations> m_l10n;
    std::shared_ptr<const DisplayFormats> m_formats;
    QDateTime m_now;
    // The body's page and the blocks of it drawn from the order itself.
    QPointer<QWidget> m_page;
    QPointer<QWidget> m_header;
    QPointer<QWidget> m_reservation;
    QPointer<OrderInstallationSection> m_installation;
    QPointer<OrderInvoicingSection> m_invoicing;
};

// One line of a delivery note as the order shows it: "• name: qty uom", trimmed.
QString deliveryLineText(const SalesOrderDeliveryItem &item, const DisplayFormats &formats);

} // namespace tavrik
