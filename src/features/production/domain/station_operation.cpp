/*
 * Reads one row of a station's queue and turns it into the operation type that the completion
 * dialog takes. Identity is read strictly and the rest loosely, so a bad figure costs only that
 * figure.
 */
#include "features/production/domain/station_operation.h"

#include "core/json/strict_json.h"

#include "core/json/loose_json.h"

namespace tavrik {

StationOperation StationOperation::fromJson(const QJsonObject &row)
{
    StationOperation op;
    // Equality and hashing rest on the name alone, so it is read strictly.
    op.name = strictText(row, QStringLiteral("name"));
    op.workOrder = strictText(row, QStringLiteral("work_order"));
    op.operation = looseText(row.value(QLatin1String("operation")));
    op.status = looseText(row.value(QLatin1String("status")));
    op.completedQty = looseNumber(row.value(QLatin1String("completed_qty"))).value_or(0);
    op.plannedMinutes = looseNumber(row.value(QLatin1String("planned_minutes"))).value_or(0);
    op.sequence = looseTruncatedInteger(row.value(QLatin1String("sequence")));
    op.item = looseText(row.value(QLatin1String("item")));
    op.itemName = looseText(row.value(QLatin1String("item_name")));
    op.orderQty = looseNumber(row.value(QLatin1String("order_qty"))).value_or(0);
    op.dueOn = looseText(row.value(QLatin1String("due_on")));
    return op;
}

WorkOrderOperation StationOperation::toWorkOrderOperation() const
{
    // Workstation and scrap quantity have no source here and keep their defaults, none and 0. The
    // item, due date, work order and its quantity are not carried over.
    WorkOrderOperation converted;
    converted.name = name;
    converted.operation = operation;
    converted.status = status;
    converted.completedQty = completedQty;
    converted.plannedMinutes = plannedMinutes;
    converted.sequence = sequence;
    return converted;
}

} // namespace tavrik
