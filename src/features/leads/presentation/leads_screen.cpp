#include "features/leads/presentation/leads_screen.h"

#include "core/crm/status_catalog_provider.h"
#include "core/design/lists/crm_list_section.h"
#include "core/design/lists/list_empty_view.h"
#include "core/design/lists/run_unawaited.h"
#include "core/design/lists/show_filter_sheet.h"
#include "core/navigation/router.h"
#include "core/navigation/routes.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/state.h"
#include "features/leads/application/lead_filter_notifier.h"
#include "features/leads/application/lead_providers.h"
#include "features/leads/application/leads_controller.h"
#include "features/leads/presentation/lead_icons.h"

#include <QPointer>
#include <QVBoxLayout>

namespace tavrik {

namespace {

const QString recentSearchKey = QStringLiteral("leads");

} // namespace

LeadsScreen::LeadsScreen(Container &container, Router &router, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
{
    setObjectName(QStringLiteral("leadsScreen"));
    // A list takes all the height it is given, also inside a readable-width frame.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    const LeadFilter filter = container.read(leadFilterProvider);

    m_list = new PagedListView<LeadCard>(
        container,
        std::make_unique<EntityRowPainter<LeadCard>>(
            [](const LeadCard &card) -> const EntityRow & { return card.row; }),
        [&container] { return container.notifier(leadsControllerProvider).refresh(); },
        [&container] { return container.notifier(leadsControllerProvider).loadMore(); },
        [this] { return emptyView(); });
    m_list->setOnActivated(
        [this](const LeadCard &card) { m_router.push(Routes::lead(card.lead.name)); });

    CrmListSection::Options options;
    options.initialSearch = filter.search.value_or(QString());
    options.recentKey = recentSearchKey;
    // An empty field is no search; anything else, blanks included, is kept as typed.
    options.onSearchChanged = [&container](const QString &text) {
        container.notifier(leadFilterProvider)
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

void LeadsScreen::render()
{
    m_l10n = m_scope->watch(appLocalizationsProvider);
    m_filter = m_scope->watch(leadFilterProvider);
    m_catalog = catalogOrEmpty(m_scope->watch(leadStatusCatalogProvider));
    const AsyncValue<PagedList<Lead>> state = m_scope->watch(leadsControllerProvider);
    m_section->setFilterActive(m_filter.status.has_value());
    m_list->setState(leadCards(state, m_catalog, *m_l10n));
}

QWidget *LeadsScreen::emptyView() const
{
    Container &container = m_container;
    ListEmptyView::Content content;
    content.icon = leadIcons::stage;
    content.title = m_l10n->leadsEmptyTitle();
    if (m_filter.search)
        content.message = m_l10n->leadsEmptySearch(*m_filter.search);
    else if (m_filter.status)
        content.message = m_l10n->leadsEmptyFiltered();
    else
        content.message = m_l10n->leadsEmptyMessage();
    content.refresh = [&container] {
        return container.notifier(leadsControllerProvider).refresh();
    };
    if (m_filter.isSet())
        content.clearFilter = [&container] { container.notifier(leadFilterProvider).clear(); };
    content.tone = StateTone::neutral;
    auto *view = new ListEmptyView(*m_l10n, std::move(content));
    view->setObjectName(QStringLiteral("leadsEmpty"));
    return view;
}

QCoro::Task<> LeadsScreen::chooseStageFilter()
{
    QPointer self(this);
    Container &container = m_container;
    const auto l10n = container.read(appLocalizationsProvider);
    // The catalogue as it is now: only "All" while it is not loaded.
    const StatusCatalog catalog = catalogOrEmpty(container.read(leadStatusCatalogProvider));
    QList<FilterOption<QString>> options;
    for (const CrmStatus &status : catalog.statuses())
        options.append({status.name, status.name});
    auto sheet = showFilterSheet<QString>(this, *l10n, l10n->filterTitle(), options,
                                          container.read(leadFilterProvider).status);
    const std::optional<FilterChoice<QString>> choice = co_await std::move(sheet);
    if (!self || !choice)
        co_return;
    container.notifier(leadFilterProvider).setStatus(choice->value);
}

} // namespace tavrik
