#pragma once

#include "core/state/container.h"
#include "core/state/family.h"
#include "core/state/provider.h"
#include "features/orders/domain/order_installation.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <QString>

#include <optional>

namespace tavrik {

// The installation of an order by its name; released when no screen shows it. The order
// screen's refresh and the installation commands read it again.
extern AsyncProviderFamily<OrderInstallation, QString> orderInstallationProvider;

// The installation commands: as the design's, they read the installation again after any
// outcome and end once it was read.
class OrderInstallationActionsController
{
public:
    explicit OrderInstallationActionsController(Container *container);

    // `installOn` as "yyyy-MM-dd".
    QCoro::Task<QJsonObject> schedule(QString installOn, QString installer, QString order) const;
    QCoro::Task<QJsonObject> complete(std::optional<QString> notes, QString order) const;

    friend bool operator==(const OrderInstallationActionsController &,
                           const OrderInstallationActionsController &) = default;

private:
    QPointer<Container> m_container;
};

extern Provider<OrderInstallationActionsController> orderInstallationActionsProvider;

} // namespace tavrik
