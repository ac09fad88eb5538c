#pragma once

#include "core/state/container.h"
#include "core/state/family.h"
#include "core/state/provider.h"
#include "features/orders/domain/order_invoice.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <QString>

namespace tavrik {

// The invoice of an order by its name; released when no screen shows it. The order screen's
// refresh and a draft read it again.
extern AsyncProviderFamily<OrderInvoice, QString> orderInvoiceProvider;

// Drafts the order's invoice, then, whatever the answer, reads the invoice again and ends once
// that read has landed. A failure then reaches the caller unchanged.
class OrderInvoiceActionsController
{
public:
    explicit OrderInvoiceActionsController(Container *container);

    QCoro::Task<QJsonObject> draft(QString order) const;

    friend bool operator==(const OrderInvoiceActionsController &,
                           const OrderInvoiceActionsController &) = default;

private:
    QPointer<Container> m_container;
};

extern Provider<OrderInvoiceActionsController> orderInvoiceActionsProvider;

} // namespace tavrik
