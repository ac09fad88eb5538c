/*
 * Shows the lead list and lets the user narrow it by search and stage. Both inputs write to
 * leadFilterProvider, and render() reads the result back from there, along with the catalogue and
 * the rows loaded. Cards are kept between renders and dropped once the catalogue or language they
 * were made with changes. The stage sheet runs as a coroutine that can outlast the screen, so it
 * checks that the screen still exists before it goes on.
 */
#include "features/leads/presentation/leads_screen.h"

#include "core/crm/status_catalog_provider.h"
#include "core/design/lists/run_unawaited.h"
#include "core/design/lists/show_filter_sheet.h"
#include "core/design/lists/stage_sheet.h"
#include "core/design/theme/glyphs.h"
#include "core/navigation/router.h"
#include "core/navigation/routes.h"
#include "features/leads/application/lead_filter_notifier.h"
#include "features/leads/application/lead_providers.h"
#include "features/leads/application/leads_controller.h"

#include <QPointer>

namespace tavrik {

namespace {

const QString leadsSearchKey = QStringLiteral("leads");

} // namespace

LeadsScreen::LeadsScreen(Container &container, Router &router, QWidget *parent)
    : CrmListScreen<LeadCard>(
          container, [&container] { return container.notifier(leadsControllerProvider).refresh(); },
          [&container] { return container.notifier(leadsControllerProvider).loadMore(); }, parent)
    , m_router(router)
{
    setObjectName(QStringLiteral("leadsScreen"));
    // Read once, to fill the search field and filter mark at the start; later changes arrive
    // through the watch in render().
    const LeadFilter filter = container.read(leadFilterProvider);
    list()->setOnActivated(
        [this](const LeadCard &card) { m_router.push(Routes::lead(card.lead.name)); });
    // The document name identifies a row, so a card whose title or chip changes still stands for
    // the same lead.
    list()->setRowKey([](const LeadCard &card) { return card.lead.name; });

    CrmListSection::Options options;
    options.initialSearch = filter.search.value_or(QString());
    options.recentKey = leadsSearchKey;
    // An empty field is no search; anything else, blanks included, is kept as typed.
    options.onSearchChanged = [&container](const QString &text) {
        container.notifier(leadFilterProvider)
            .setSearch(text.isEmpty() ? std::nullopt : std::optional(text));
    };
    options.onFilter = [this] { runUnawaited([this] { return chooseStageFilter(); }); };
    options.filterActive = filter.status.has_value();
    start(std::move(options));
}

void LeadsScreen::render()
{
    m_filter = scope().watch(leadFilterProvider);
    const StatusCatalog catalog = catalogOrEmpty(scope().watch(leadStatusCatalogProvider));
    // Languages are compared by address. The pointer starts as null, so the first render always
    // stores the catalogue and language. Forgetting must come before m_cards.of below, or old
    // cards would keep the former stage names.
    if (!(catalog == m_catalog) || m_cardsLanguage != &l10n()) {
        m_cards.forget();
        m_catalog = catalog;
        m_cardsLanguage = &l10n();
    }
    const AsyncValue<PagedList<Lead>> state = scope().watch(leadsControllerProvider);
    section()->setFilterActive(m_filter.status.has_value());
    section()->showSearchInForce(m_filter.search.value_or(QString()));
    list()->setState(m_cards.of(
        state, [this](const Lead &lead) { return LeadCard::of(lead, m_catalog, l10n()); }));
}

QWidget *LeadsScreen::emptyView() const
{
    Container &container = this->container();
    const AppLocalizations &l10n = this->l10n();
    ListEmptyView::Content content;
    content.icon = glyph::personSearch;
    content.title = l10n.leadsEmptyTitle();
    // The search outranks the stage: with both set, the message quotes the search. The button
    // below still clears the whole filter.
    if (m_filter.search)
        content.message = l10n.leadsEmptySearch(*m_filter.search);
    else if (m_filter.status)
        content.message = l10n.leadsEmptyFiltered();
    else
        content.message = l10n.leadsEmptyMessage();
    if (m_filter.isSet())
        content.clearFilter = [&container] { container.notifier(leadFilterProvider).clear(); };
    return emptyListView(std::move(content), QStringLiteral("leadsEmpty"));
}

QCoro::Task<> LeadsScreen::chooseStageFilter()
{
    // The screen may be destroyed while the sheet is open; the pointer then turns null. The
    // container reference and the texts are locals of this frame, so they do not depend on the
    // screen.
    QPointer self(this);
    Container &container = this->container();
    const auto l10n = container.read(appLocalizationsProvider);
    // The catalogue as it is now: only "All" while it is not loaded.
    const StatusCatalog catalog = catalogOrEmpty(container.read(leadStatusCatalogProvider));
    auto sheet = showFilterSheet<QString>(this, *l10n, l10n->filterTitle(), stageOptions(catalog),
                                          container.read(leadFilterProvider).status);
    // An empty result means nothing was chosen and leaves the filter as it is. A choice passes its
    // value on, and the list follows through the filter provider.
    const std::optional<FilterChoice<QString>> choice = co_await std::move(sheet);
    if (!self || !choice)
        co_return;
    container.notifier(leadFilterProvider).setStatus(choice->value);
}

} // namespace tavrik
