#pragma once

#include "core/state/container.h"
#include "core/state/family.h"
#include "core/state/provider.h"
#include "features/orders/domain/order_warranty.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <QString>

namespace tavrik {

// The warranty of an order by its name; released when no screen shows it. The order screen's
// refresh and a claim read it again.
extern AsyncProviderFamily<OrderWarranty, QString> orderWarrantyProvider;

// Files a warranty claim, then, whatever the answer, reads the warranty again and ends once that
// read has landed. A failure then reaches the caller unchanged.
class OrderWarrantyActionsController
{
public:
    explicit OrderWarrantyActionsController(Container *container);

    QCoro::Task<QJsonObject> claim(QString order, QString itemCode, QString complaint) const;

    friend bool operator==(const OrderWarrantyActionsController &,
                           const OrderWarrantyActionsController &) = default;

private:
    QPointer<Container> m_container;
};

extern Provider<OrderWarrantyActionsController> orderWarrantyActionsProvider;

} // namespace tavrik
