#pragma once

#include "core/design/screen/status_list_screen.h"
#include "features/production/application/production_controller.h"
#include "features/production/domain/production_filter.h"
#include "features/production/domain/work_order.h"
#include "features/production/presentation/work_order_card.h"

namespace tavrik {

class Router;

// The work orders of the company (the production tab of the hub), twenty at a time, with a
// search, a filter by state and an empty view worded by the filter. On a window at least 1024
// wide and 600 high the list stands 380 px wide beside the selected work order (the first one
// once the list has loaded, until the user picks another; kept when the filter changes);
// otherwise a click or Enter opens the work order on its own page.
class ProductionScreen
    : public StatusListScreen<WorkOrder, WorkOrderCard, ProductionFilter, ProductionController>
{
    Q_OBJECT
public:
    ProductionScreen(Container &container, Router &router, QWidget *parent = nullptr);

private:
    static Content listContent();
};

} // namespace tavrik
