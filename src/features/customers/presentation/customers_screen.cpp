#include "features/customers/presentation/customers_screen.h"

#include "core/design/lists/crm_list_section.h"
#include "core/design/lists/list_empty_view.h"
#include "core/navigation/router.h"
#include "core/navigation/routes.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/state.h"
#include "features/customers/application/customer_search_notifier.h"
#include "features/customers/application/customers_controller.h"
#include "features/customers/presentation/customer_icons.h"

#include <QVBoxLayout>

namespace tavrik {

namespace {

const QString recentSearchKey = QStringLiteral("customers");

} // namespace

CustomersScreen::CustomersScreen(Container &container, Router &router, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
{
    setObjectName(QStringLiteral("customersScreen"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    m_list = new PagedListView<CustomerCard>(
        container,
        std::make_unique<EntityRowPainter<CustomerCard>>(
            [](const CustomerCard &card) -> const EntityRow & { return card.row; }),
        [&container] { return container.notifier(customersControllerProvider).refresh(); },
        [&container] { return container.notifier(customersControllerProvider).loadMore(); },
        [this] { return emptyView(); });
    m_list->setOnActivated(
        [this](const CustomerCard &card) { m_router.push(Routes::customer(card.customer.name)); });

    CrmListSection::Options options;
    options.initialSearch = container.read(customerSearchProvider).value_or(QString());
    options.recentKey = recentSearchKey;
    options.onSearchChanged = [&container](const QString &text) {
        container.notifier(customerSearchProvider).set(text);
    };
    m_section = new CrmListSection(container, std::move(options), m_list);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_section);
    m_scope->render();
}

void CustomersScreen::render()
{
    m_l10n = m_scope->watch(appLocalizationsProvider);
    m_search = m_scope->watch(customerSearchProvider);
    m_list->setState(customerCards(m_scope->watch(customersControllerProvider)));
}

QWidget *CustomersScreen::emptyView() const
{
    Container &container = m_container;
    ListEmptyView::Content content;
    content.icon = customerIcons::customers;
    content.title = m_l10n->customersEmptyTitle();
    content.message =
        m_search ? m_l10n->leadsEmptySearch(*m_search) : m_l10n->customersEmptyMessage();
    content.refresh = [&container] {
        return container.notifier(customersControllerProvider).refresh();
    };
    if (m_search) {
        content.clearFilter = [&container] {
            container.notifier(customerSearchProvider).set(std::nullopt);
        };
    }
    content.tone = StateTone::neutral;
    auto *view = new ListEmptyView(*m_l10n, std::move(content));
    view->setObjectName(QStringLiteral("customersEmpty"));
    return view;
}

} // namespace tavrik
