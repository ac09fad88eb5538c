/*
 * Works out from a work order's fields its progress, lateness and title.
 */
#include "features/production/domain/work_order.h"

#include <algorithm>

namespace tavrik {

double WorkOrder::progress() const
{
    // Keeps the division below from a zero or negative quantity.
    if (qty <= 0)
        return 0;
    // Overproduction stays at full: 12 produced of 10 gives 1, not 1.2.
    return std::clamp(producedQty / qty, 0.0, 1.0);
}

bool WorkOrder::isLateAt(const QDateTime &now) const
{
    if (!plannedEndDate)
        return false;
    if (status == WorkOrderStatus::completed || status == WorkOrderStatus::closed ||
        status == WorkOrderStatus::cancelled)
        return false;
    if (plannedEndDate->dateOnly) {
        // Planned for 10 May, the order is late from the first moment of 11 May.
        const QDate nextDay = plannedEndDate->at.date().addDays(1);
        return now >= nextDay.startOfDay();
    }
    return now > plannedEndDate->at;
}

QString WorkOrder::title() const
{
    return itemName.value_or(productionItem.value_or(name));
}

} // namespace tavrik
