#pragma once

#include "core/json/loose_date.h"
#include "features/production/domain/work_order_status.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavrik {

// A work order: the server's order to produce a quantity of one item, possibly for a sales
// order. Two work orders are the same when their names are.
struct WorkOrder
{
    QString name;
    WorkOrderStatus status = WorkOrderStatus::draft;
    double qty = 0;
    double producedQty = 0;
    std::optional<QString> productionItem;
    std::optional<QString> itemName;
    std::optional<QString> originatingDeal; // the deal or order it comes from, for the list card
    std::optional<QString> salesOrder;      // the sales order, for links and the order screen
    std::optional<LooseDate> plannedEndDate;
    std::optional<LooseDate> actualEndDate;
    std::optional<QString> wipWarehouse;
    std::optional<QString> fgWarehouse;
    std::optional<QString> bomNo;

    // Produced over ordered, within 0 to 1; 0 without a quantity.
    double progress() const;

    // Whether the planned end has passed at `now` while the order is still open. A planned end
    // given as a date alone lasts through the end of that local day.
    bool isLateAt(const QDateTime &now) const;

    // What screens call it: the item's name, else its code, else the order's name.
    QString title() const;

    friend bool operator==(const WorkOrder &a, const WorkOrder &b) { return a.name == b.name; }
};

} // namespace tavrik
