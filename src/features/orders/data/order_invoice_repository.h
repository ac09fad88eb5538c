#pragma once

#include "core/api/frappe_client.h"
#include "core/state/provider.h"
#include "features/orders/domain/order_invoice.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>

namespace tavrik {

// The order's invoice, read from the framework's resource lists, and the command that asks the
// server to draft it.
class OrderInvoiceRepository
{
public:
    static inline const QString draftPath =
        QStringLiteral("tavrik_manufacturing.api.invoicing.draft");

    explicit OrderInvoiceRepository(FrappeClient client);

    // The invoices of the order's first ten invoice lines; the newest that is not cancelled.
    // No line: the empty invoice, without a second request.
    QCoro::Task<OrderInvoice> fetchInvoice(QString order) const;
    // The reply map (methodReplyMap).
    QCoro::Task<QJsonObject> draftInvoice(QString order) const;

    friend bool operator==(const OrderInvoiceRepository &,
                           const OrderInvoiceRepository &) = default;

private:
    FrappeClient m_client;
};

// Rebuilt with the session's client.
extern Provider<OrderInvoiceRepository> orderInvoiceRepositoryProvider;

} // namespace tavrik
