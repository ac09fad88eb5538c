#pragma once

#include "core/api/frappe_client.h"
#include "core/api/method_params.h"
#include "features/orders/domain/order_task.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>

namespace tavrik {

// The requests the order sections make alike.

// The document type the sections' tasks and files are attached to.
inline const QString salesOrderDoctype = QStringLiteral("Sales Order");

// The newest CRM task referring to the sales order whose title is compared with
// `titlePattern` by `titleOperator` ("like" or "not like"); no row reads as no task.
QCoro::Task<OrderTask> fetchNewestOrderTask(FrappeClient client, QString order,
                                            QString titleOperator, QString titlePattern);

// Posts a section's command and answers its reply map (methodReplyMap).
QCoro::Task<QJsonObject> postOrderCommand(FrappeClient client, QString path, MethodParams params);

} // namespace tavrik
