#pragma once

#include "core/api/frappe_client.h"
#include "core/pagination/list_page.h"
#include "core/state/family.h"
#include "core/state/provider.h"
#include "features/production/domain/work_order.h"
#include "features/production/domain/work_order_operation.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>

#include <optional>

namespace tavrik {

// Every read of work orders and their operations: the production list, the work-order detail,
// a sales order's work orders and the global search. Keeps nothing between calls.
class WorkOrderRepository
{
public:
    static inline const QString workOrdersPath =
        QStringLiteral("tavrik_manufacturing.api.queries.work_orders");
    static inline const QString operationsPath =
        QStringLiteral("tavrik_manufacturing.api.queries.operations");

    // The operations of a work order a read asks for, and keeps at most.
    static constexpr int operationsLimit = 50;

    explicit WorkOrderRepository(FrappeClient client);

    // At most `limit` work orders, in the server's order. The search is sent trimmed, and not at
    // all when blank.
    QCoro::Task<ListPage<WorkOrder>> fetchPage(int limit, std::optional<QString> search,
                                               int offset = 0,
                                               std::optional<WorkOrderStatus> status = {}) const;
    // The first 50 work orders the server finds for a sales order's name.
    QCoro::Task<QList<WorkOrder>> fetchForDeal(QString salesOrder) const;
    // The first operationsLimit operations of a work order.
    QCoro::Task<QList<WorkOrderOperation>> fetchOperations(QString workOrder) const;
    // The work order of exactly this name among the first 20 matches; NotFoundFailure otherwise.
    QCoro::Task<WorkOrder> fetchDetail(QString name) const;

    static WorkOrder fromJson(const QJsonObject &row);

    friend bool operator==(const WorkOrderRepository &, const WorkOrderRepository &) = default;

private:
    FrappeClient m_client;
};

// Rebuilt with the session's client.
extern Provider<WorkOrderRepository> workOrderRepositoryProvider;
// One work order by name, kept until invalidated or the session changes.
extern AsyncProviderFamily<WorkOrder, QString> workOrderDetailProvider;
// The operations of one work order by its name, kept likewise.
extern AsyncProviderFamily<QList<WorkOrderOperation>, QString> workOrderOperationsProvider;

} // namespace tavrik
