/*
 * Reads an operation row and answers what can be done with it. The status is kept as text and
 * interpreted on each call, so the text remains the one source for both statusEnum and
 * canComplete.
 */
#include "features/production/domain/work_order_operation.h"

#include "core/json/loose_json.h"

namespace tavrik {

WorkOrderOperation WorkOrderOperation::fromJson(const QJsonObject &row)
{
    WorkOrderOperation op;
    op.name = looseIdentifier(row.value(QLatin1String("name")));
    op.operation = looseText(row.value(QLatin1String("operation")));
    op.workstation = looseText(row.value(QLatin1String("workstation")));
    op.status = looseText(row.value(QLatin1String("status")));
    // An unreadable quantity or duration counts as 0, whereas the sequence stays unset.
    op.completedQty = looseNumber(row.value(QLatin1String("completed_qty"))).value_or(0);
    op.scrapQty = looseNumber(row.value(QLatin1String("scrap_qty"))).value_or(0);
    op.plannedMinutes = looseNumber(row.value(QLatin1String("planned_minutes"))).value_or(0);
    op.sequence = looseTruncatedInteger(row.value(QLatin1String("sequence")));
    return op;
}

WorkOrderOperationStatus WorkOrderOperation::statusEnum() const
{
    return workOrderOperationStatusFromWire(status);
}

bool WorkOrderOperation::canComplete() const
{
    const WorkOrderOperationStatus state = statusEnum();
    // The closing states are listed rather than the open ones, so an unknown status text, which
    // maps to pending, still allows a completion. A new final state has to be added here.
    return state != WorkOrderOperationStatus::completed &&
           state != WorkOrderOperationStatus::closed &&
           state != WorkOrderOperationStatus::cancelled;
}

QString WorkOrderOperation::title() const
{
    return operation.value_or(name);
}

} // namespace tavrik
