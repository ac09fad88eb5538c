/*
 * Connects the customer list to its search and paging providers. Typed text goes to the search
 * provider, which the list's controller watches, so a new search loads a new first page; render()
 * then passes the search and the cards back to the widgets. Activating a card opens that
 * customer's page.
 */
#include "features/customers/presentation/customers_screen.h"

#include "core/design/theme/glyphs.h"
#include "core/navigation/router.h"
#include "core/navigation/routes.h"
#include "features/customers/application/customer_search_notifier.h"
#include "features/customers/application/customers_controller.h"

namespace tavrik {

namespace {

const QString customersSearchKey = QStringLiteral("customers");

} // namespace

CustomersScreen::CustomersScreen(Container &container, Router &router, QWidget *parent)
    : CrmListScreen<CustomerCard>(
          container,
          [&container] { return container.notifier(customersControllerProvider).refresh(); },
          [&container] { return container.notifier(customersControllerProvider).loadMore(); },
          parent)
    , m_router(router)
{
    setObjectName(QStringLiteral("customersScreen"));
    list()->setOnActivated(
        [this](const CustomerCard &card) { m_router.push(Routes::customer(card.customer.name)); });
    // The document name identifies a row, so two customers with the same organisation name stay
    // apart.
    list()->setRowKey([](const CustomerCard &card) { return card.customer.name; });

    CrmListSection::Options options;
    // No search becomes empty text for the field, and the notifier's set() turns empty text back
    // into no search.
    options.initialSearch = container.read(customerSearchProvider).value_or(QString());
    options.recentKey = customersSearchKey;
    options.onSearchChanged = [&container](const QString &text) {
        container.notifier(customerSearchProvider).set(text);
    };
    // Comes last, once the list's handlers and the options are complete.
    start(std::move(options));
}

void CustomersScreen::render()
{
    // Kept in a member because emptyView() words its message by it.
    m_search = scope().watch(customerSearchProvider);
    section()->showSearchInForce(m_search.value_or(QString()));
    list()->setState(
        m_cards.of(scope().watch(customersControllerProvider),
                   [](const Customer &customer) { return CustomerCard::of(customer); }));
}

QWidget *CustomersScreen::emptyView() const
{
    Container &container = this->container();
    const AppLocalizations &l10n = this->l10n();
    ListEmptyView::Content content;
    content.icon = glyph::apartment;
    content.title = l10n.customersEmptyTitle();
    content.message = m_search ? l10n.leadsEmptySearch(*m_search) : l10n.customersEmptyMessage();
    if (m_search) {
        // Clears the provider rather than the field; render() watches the provider and then shows
        // the empty search in the field.
        content.clearFilter = [&container] {
            container.notifier(customerSearchProvider).set(std::nullopt);
        };
    }
    return emptyListView(std::move(content), QStringLiteral("customersEmpty"));
}

} // namespace tavrik
