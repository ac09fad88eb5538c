#pragma once

#include "core/state/async_value.h"
#include "core/state/family.h"
#include "features/orders/domain/sales_order.h"
#include "features/orders/domain/sales_order_delivery.h"
#include "features/production/domain/work_order.h"

#include <QList>
#include <QString>

namespace tavrik {

// One order, its delivery notes and its work orders, by the order's name. Each is kept for the
// run and read again only when invalidated (a refresh, a retry, a command's completion); a
// session change drops them all, and only an order still on screen is read again. A failed
// reading goes with the last page that showed it, so the order opened again reads again.
extern AsyncProviderFamily<SalesOrder, QString> orderDetailProvider;
extern AsyncProviderFamily<QList<SalesOrderDelivery>, QString> orderDeliveriesProvider;
extern AsyncProviderFamily<QList<WorkOrder>, QString> orderWorkOrdersProvider;

// The order of that exact name among those a search by it finds; NotFoundFailure otherwise.
SalesOrder pickOrder(const QList<SalesOrder> &found, const QString &name);

// The work orders that belong to that order exactly: by their sales order, else by the deal
// they come from.
QList<WorkOrder> workOrdersOf(const QList<WorkOrder> &found, const QString &order);

} // namespace tavrik
