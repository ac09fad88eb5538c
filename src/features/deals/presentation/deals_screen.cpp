/*
 * Connects the deal list to its filter, its pages and the stage catalogue. The search field and
 * the stage sheet write only to the filter notifier; render() watches the filter, the catalogue
 * and the deals and passes the results to the section and the list. The members m_filter and
 * m_catalog hold what the last render() saw, for emptyView() and for making cards.
 */
#include "features/deals/presentation/deals_screen.h"

#include "core/crm/status_catalog_provider.h"
#include "core/design/lists/run_unawaited.h"
#include "core/design/lists/show_filter_sheet.h"
#include "core/design/lists/stage_sheet.h"
#include "core/design/theme/glyphs.h"
#include "core/navigation/router.h"
#include "core/navigation/routes.h"
#include "features/deals/application/deal_filter_notifier.h"
#include "features/deals/application/deal_providers.h"
#include "features/deals/application/deals_controller.h"

#include <QPointer>

namespace tavrik {

namespace {

const QString dealsSearchKey = QStringLiteral("deals");

} // namespace

DealsScreen::DealsScreen(Container &container, Router &router, QWidget *parent)
    : CrmListScreen<DealCard>(
          container, [&container] { return container.notifier(dealsControllerProvider).refresh(); },
          [&container] { return container.notifier(dealsControllerProvider).loadMore(); }, parent)
    , m_router(router)
{
    setObjectName(QStringLiteral("dealsScreen"));
    // Read once, not watched: it only seeds the search field and the filter mark. Later changes
    // come in through render().
    const DealFilter filter = container.read(dealFilterProvider);
    list()->setOnActivated(
        [this](const DealCard &card) { m_router.push(Routes::deal(card.deal.name)); });
    // The document name is also what makes two deals equal, so a row keeps its key when its stage
    // or next step changes.
    list()->setRowKey([](const DealCard &card) { return card.deal.name; });

    CrmListSection::Options options;
    options.initialSearch = filter.search.value_or(QString());
    options.recentKey = dealsSearchKey;
    // An empty field is no search; anything else, blanks included, is kept as typed.
    options.onSearchChanged = [&container](const QString &text) {
        // The distinction matters to isSet(): a single blank is stored as a search and counts as
        // one, while an emptied field gives nullopt.
        container.notifier(dealFilterProvider)
            .setSearch(text.isEmpty() ? std::nullopt : std::optional(text));
    };
    options.onFilter = [this] { runUnawaited([this] { return chooseStageFilter(); }); };
    options.filterActive = filter.status.has_value();
    start(std::move(options));
}

void DealsScreen::render()
{
    // Stored before the list gets its state, because emptyView() picks its words from this member.
    m_filter = scope().watch(dealFilterProvider);
    const StatusCatalog catalog = catalogOrEmpty(scope().watch(dealStatusCatalogProvider));
    // Kept cards carry chip labels resolved against the old catalogue. They must be dropped before
    // m_cards.of() below, or an unchanged deal could go on showing an outdated stage.
    if (!(catalog == m_catalog)) {
        m_cards.forget();
        m_catalog = catalog;
    }
    const AsyncValue<PagedList<Deal>> state = scope().watch(dealsControllerProvider);
    section()->setFilterActive(m_filter.status.has_value());
    // Keeps the field in step with changes made elsewhere: after the empty view's clear action the
    // search is nullopt and an empty text is passed here.
    section()->showSearchInForce(m_filter.search.value_or(QString()));
    list()->setState(
        m_cards.of(state, [this](const Deal &deal) { return DealCard::of(deal, m_catalog); }));
}

QWidget *DealsScreen::emptyView() const
{
    Container &container = this->container();
    const AppLocalizations &l10n = this->l10n();
    ListEmptyView::Content content;
    content.icon = glyph::handshake;
    // The search is tested first: with both a search and a stage in force, the message names the
    // search. The clear action below is offered for either and clears the whole filter.
    if (m_filter.search) {
        content.title = l10n.listNothingHereYet();
        content.message = l10n.leadsEmptySearch(*m_filter.search);
    } else if (m_filter.status) {
        content.title = l10n.listNothingHereYet();
        content.message = l10n.leadsEmptyFiltered();
    } else {
        content.title = l10n.dealsEmptyTitle();
        content.message = l10n.dealsEmptyMessage();
    }
    if (m_filter.isSet())
        content.clearFilter = [&container] { container.notifier(dealFilterProvider).clear(); };
    return emptyListView(std::move(content), QStringLiteral("dealsEmpty"));
}

QCoro::Task<> DealsScreen::chooseStageFilter()
{
    // The screen may be destroyed while the sheet is open, so it is checked again after the wait.
    // What is used after that point lives in this frame or in the container.
    QPointer self(this);
    Container &container = this->container();
    const auto l10n = container.read(appLocalizationsProvider);
    // The catalogue as it is now: only "All" while it is not loaded.
    const StatusCatalog catalog = catalogOrEmpty(container.read(dealStatusCatalogProvider));
    auto sheet = showFilterSheet<QString>(this, *l10n, l10n->filterTitle(), stageOptions(catalog),
                                          container.read(dealFilterProvider).status);
    const std::optional<FilterChoice<QString>> choice = co_await std::move(sheet);
    // An empty result leaves the filter untouched.
    if (!self || !choice)
        co_return;
    container.notifier(dealFilterProvider).setStatus(choice->value);
}

} // namespace tavrik
