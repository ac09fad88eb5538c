#include "features/deals/presentation/deals_screen.h"

#include "core/crm/status_catalog_provider.h"
#include "core/design/lists/crm_list_section.h"
#include "core/design/lists/list_empty_view.h"
#include "core/design/lists/run_unawaited.h"
#include "core/design/lists/show_filter_sheet.h"
#include "core/navigation/router.h"
#include "core/navigation/routes.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/state.h"
#include "features/deals/application/deal_filter_notifier.h"
#include "features/deals/application/deal_providers.h"
#include "features/deals/application/deals_controller.h"
#include "features/deals/presentation/deal_icons.h"

#include <QPointer>
#include <QVBoxLayout>

namespace tavrik {

namespace {

const QString recentSearchKey = QStringLiteral("deals");

} // namespace

DealsScreen::DealsScreen(Container &container, Router &router, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
{
    setObjectName(QStringLiteral("dealsScreen"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    const DealFilter filter = container.read(dealFilterProvider);

    m_list = new PagedListView<DealCard>(
        container,
        std::make_unique<EntityRowPainter<DealCard>>(
            [](const DealCard &card) -> const EntityRow & { return card.row; }),
        [&container] { return container.notifier(dealsControllerProvider).refresh(); },
        [&container] { return container.notifier(dealsControllerProvider).loadMore(); },
        [this] { return emptyView(); });
    m_list->setOnActivated(
        [this](const DealCard &card) { m_router.push(Routes::deal(card.deal.name)); });

    CrmListSection::Options options;
    options.initialSearch = filter.search.value_or(QString());
    options.recentKey = recentSearchKey;
    // An empty field is no search; anything else, blanks included, is kept as typed.
    options.onSearchChanged = [&container](const QString &text) {
        container.notifier(dealFilterProvider)
            .setSearch(text.isEmpty() ? std::nullopt : std::optional(text));
    };
    options.onFilter = [this] { runUnawaited([this] { return chooseStageFilter(); }); };
    options.filterActive = filter.status.has_value();
    m_section = new CrmListSection(container, std::move(options), m_list);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_section);
    m_scope->render();
}

void DealsScreen::render()
{
    m_l10n = m_scope->watch(appLocalizationsProvider);
    m_filter = m_scope->watch(dealFilterProvider);
    const StatusCatalog catalog = catalogOrEmpty(m_scope->watch(dealStatusCatalogProvider));
    const AsyncValue<PagedList<Deal>> state = m_scope->watch(dealsControllerProvider);
    m_section->setFilterActive(m_filter.status.has_value());
    m_list->setState(dealCards(state, catalog));
}

QWidget *DealsScreen::emptyView() const
{
    Container &container = m_container;
    ListEmptyView::Content content;
    content.icon = dealIcons::stage;
    if (m_filter.search) {
        content.title = m_l10n->listNothingHereYet();
        content.message = m_l10n->leadsEmptySearch(*m_filter.search);
    } else if (m_filter.status) {
        content.title = m_l10n->listNothingHereYet();
        content.message = m_l10n->leadsEmptyFiltered();
    } else {
        content.title = m_l10n->dealsEmptyTitle();
        content.message = m_l10n->dealsEmptyMessage();
    }
    content.refresh = [&container] {
        return container.notifier(dealsControllerProvider).refresh();
    };
    if (m_filter.isSet())
        content.clearFilter = [&container] { container.notifier(dealFilterProvider).clear(); };
    content.tone = StateTone::neutral;
    auto *view = new ListEmptyView(*m_l10n, std::move(content));
    view->setObjectName(QStringLiteral("dealsEmpty"));
    return view;
}

QCoro::Task<> DealsScreen::chooseStageFilter()
{
    QPointer self(this);
    Container &container = m_container;
    const auto l10n = container.read(appLocalizationsProvider);
    // The catalogue as it is now: only "All" while it is not loaded.
    const StatusCatalog catalog = catalogOrEmpty(container.read(dealStatusCatalogProvider));
    QList<FilterOption<QString>> options;
    for (const CrmStatus &status : catalog.statuses())
        options.append({status.name, status.name});
    auto sheet = showFilterSheet<QString>(this, *l10n, l10n->filterTitle(), options,
                                          container.read(dealFilterProvider).status);
    const std::optional<FilterChoice<QString>> choice = co_await std::move(sheet);
    if (!self || !choice)
        co_return;
    container.notifier(dealFilterProvider).setStatus(choice->value);
}

} // namespace tavrik
