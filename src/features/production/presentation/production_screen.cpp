/*
 * Sets up the shared StatusListScreen for work orders, supplying the providers, statuses, texts
 * and icon it works with. The order's name is the key throughout: it identifies an order in the
 * list, forms the route pushed on the router and tells the detail view which order to show.
 */
#include "features/production/presentation/production_screen.h"

#include "core/design/theme/glyphs.h"
#include "core/navigation/router.h"
#include "core/navigation/routes.h"
#include "features/production/presentation/work_order_detail_view.h"

#include <QVBoxLayout>

namespace tavrik {

ProductionScreen::Content ProductionScreen::listContent()
{
    Content content;
    content.filter = &productionFilterProvider;
    content.controller = &productionControllerProvider;
    content.statuses = &allWorkOrderStatuses;
    content.statusLabel = &workOrderStatusLabel;
    content.icon = glyph::precisionManufacturing;
    // Pointers to members instead of finished strings, so no language is fixed here; the text
    // comes from the AppLocalizations they are applied to.
    content.emptyTitle = &AppLocalizations::productionEmptyTitle;
    content.emptySearch = &AppLocalizations::productionEmptySearch;
    content.emptyFiltered = &AppLocalizations::productionEmptyFiltered;
    content.emptyMessage = &AppLocalizations::productionEmptyMessage;
    content.selectTitle = &AppLocalizations::productionSelectTitle;
    content.selectMessage = &AppLocalizations::productionSelectMessage;
    content.emptyName = QStringLiteral("productionEmpty");
    content.placeholderName = QStringLiteral("productionSelectPlaceholder");
    return content;
}

ProductionScreen::ProductionScreen(Container &container, Router &router, QWidget *parent)
    : StatusListScreen(
          container, listContent(), [](const WorkOrder &order) { return order.name; },
          [&router](const WorkOrder &order) { router.push(Routes::workOrder(order.name)); }, parent)
{
    setObjectName(QStringLiteral("productionScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // This function and the one given to the base class hold references to the container and the
    // router, so both must outlive the screen.
    layout->addWidget(frameList(searchAndFilter(), [&container, &router](const QString &name) {
        return new WorkOrderDetailView(container, router, name);
    }));
    start();
}

} // namespace tavrik
