#include "features/production/presentation/work_order_detail_screen.h"

#include "core/design/controls/icon_button.h"
#include "core/design/screen/app_screen.h"
#include "core/design/theme/glyphs.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/state.h"
#include "features/production/data/work_order_repository.h"
#include "features/production/presentation/work_order_detail_view.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace tavrik {

WorkOrderDetailScreen::WorkOrderDetailScreen(Container &container, Router &router, QString id,
                                             QWidget *parent)
    : QWidget(parent)
    , m_id(std::move(id))
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_view(new WorkOrderDetailView(container, router, m_id))
{
    setObjectName(QStringLiteral("workOrderDetailScreen"));
    const auto l10n = container.read(appLocalizationsProvider);
    auto *refresh = new IconButton(glyph::refresh, l10n->listRefresh());
    refresh->setObjectName(QStringLiteral("workOrderRefresh"));
    connect(refresh, &IconButton::clicked, m_view, &WorkOrderDetailView::refresh);
    AppScreen::Content content;
    content.title = m_id;
    content.body = m_view;
    content.actions = {refresh};
    m_screen = new AppScreen(std::move(content));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_screen);
    m_scope->render();
}

void WorkOrderDetailScreen::render()
{
    const AsyncValue<WorkOrder> state = m_scope->watch(workOrderDetailProvider(m_id));
    if (const WorkOrder *order = state.valueOrNull()) {
        std::optional<QString> subtitle = order->itemName;
        if (!subtitle || subtitle->isEmpty())
            subtitle = order->productionItem;
        m_screen->setSubtitle(subtitle);
    }
}

} // namespace tavrik
