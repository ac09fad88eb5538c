#pragma once

#include "core/state/container.h"
#include "core/state/family.h"
#include "core/state/provider.h"
#include "features/orders/domain/order_design.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <QString>

namespace tavrik {

// The design of an order by its name; released when no screen shows it. The order screen's
// refresh and the design commands read it again.
extern AsyncProviderFamily<OrderDesign, QString> orderDesignProvider;

// The design commands. Each takes the repository of the moment it is called and, whatever the
// server answered, reads the order's design again and ends once that read has landed; a failure
// then reaches the caller unchanged.
class OrderDesignActionsController
{
public:
    explicit OrderDesignActionsController(Container *container);

    // `dueOn` as "yyyy-MM-dd".
    QCoro::Task<QJsonObject> assign(QString designer, QString dueOn, QString order) const;
    QCoro::Task<QJsonObject> deliver(QString order) const;
    QCoro::Task<OrderDesignAttachment> attachFile(QString fileName, QString link,
                                                  QString order) const;

    friend bool operator==(const OrderDesignActionsController &,
                           const OrderDesignActionsController &) = default;

private:
    QPointer<Container> m_container;
};

extern Provider<OrderDesignActionsController> orderDesignActionsProvider;

} // namespace tavrik
