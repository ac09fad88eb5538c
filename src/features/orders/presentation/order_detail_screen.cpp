#include "features/orders/presentation/order_detail_screen.h"

#include "core/design/controls/icon_button.h"
#include "core/design/screen/app_screen.h"
#include "core/design/theme/glyphs.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/state.h"
#include "features/orders/application/order_providers.h"
#include "features/orders/presentation/order_detail_view.h"

#include <QVBoxLayout>

namespace tavrik {

OrderDetailScreen::OrderDetailScreen(Container &container, Router &router, QString name,
                                     QWidget *parent)
    : QWidget(parent)
    , m_name(std::move(name))
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_view(new OrderDetailView(container, router, m_name))
{
    setObjectName(QStringLiteral("orderDetailScreen"));
    const auto l10n = container.read(appLocalizationsProvider);
    auto *refresh = new IconButton(glyph::refresh, l10n->listRefresh());
    refresh->setObjectName(QStringLiteral("orderRefresh"));
    connect(refresh, &IconButton::clicked, m_view, &OrderDetailView::refresh);
    AppScreen::Content content;
    content.title = m_name;
    content.body = m_view;
    content.actions = {refresh};
    m_screen = new AppScreen(std::move(content));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_screen);
    m_scope->render();
}

void OrderDetailScreen::render()
{
    // The customer last known stays while the order is read again.
    const AsyncValue<SalesOrder> state = m_scope->watch(orderDetailProvider(m_name));
    if (const SalesOrder *order = state.valueOrNull())
        m_screen->setSubtitle(order->customer.isEmpty() ? std::nullopt
                                                        : std::optional(order->customer));
}

} // namespace tavrik
