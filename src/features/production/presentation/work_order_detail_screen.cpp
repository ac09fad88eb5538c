/*
 * Keeps the page's subtitle in step with the work order it watches; the body is a detail view
 * built from the same id.
 */
#include "features/production/presentation/work_order_detail_screen.h"

#include "features/production/data/work_order_repository.h"

namespace tavrik {

// The base class is initialised before m_id, so the id is moved only after the base and the view
// have used it.
WorkOrderDetailScreen::WorkOrderDetailScreen(Container &container, Router &router, QString id,
                                             QWidget *parent)
    : RecordViewScreen(container, id, new WorkOrderDetailView(container, router, id),
                       QStringLiteral("workOrderRefresh"), parent)
    , m_id(std::move(id))
{
    setObjectName(QStringLiteral("workOrderDetailScreen"));
    start();
}

void WorkOrderDetailScreen::render()
{
    const AsyncValue<WorkOrder> state = scope().watch(workOrderDetailProvider(m_id));
    if (const WorkOrder *order = state.valueOrNull()) {
        std::optional<QString> subtitle = order->itemName;
        // An empty product name counts as missing and gives way to the item's code.
        if (!subtitle || subtitle->isEmpty())
            subtitle = order->productionItem;
        screen()->setSubtitle(subtitle);
    }
}

} // namespace tavrik
