#include "features/quotes/presentation/quotes_screen.h"

#include "core/design/lists/crm_list_section.h"
#include "core/design/lists/list_empty_view.h"
#include "core/design/lists/run_unawaited.h"
#include "core/design/lists/show_filter_sheet.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/state.h"
#include "core/time/clock_provider.h"
#include "features/quotes/application/quote_filter_notifier.h"
#include "features/quotes/application/quotes_controller.h"
#include "features/quotes/presentation/quote_status_label.h"

#include <QPointer>
#include <QVBoxLayout>

namespace tavrik {

namespace {

const QString recentSearchKey = QStringLiteral("quotes");
constexpr char32_t emptyIcon = 0xF1B6;

} // namespace

QuotesScreen::QuotesScreen(Container &container, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
{
    setObjectName(QStringLiteral("quotesScreen"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    const QuoteFilter filter = container.read(quoteFilterProvider);

    m_list = new PagedListView<QuoteCard>(
        container,
        std::make_unique<EntityRowPainter<QuoteCard>>(
            [](const QuoteCard &card) -> const EntityRow & { return card.row; }),
        [&container] { return container.notifier(quotesControllerProvider).refresh(); },
        [&container] { return container.notifier(quotesControllerProvider).loadMore(); },
        [this] { return emptyView(); });

    CrmListSection::Options options;
    options.initialSearch = filter.search.value_or(QString());
    options.recentKey = recentSearchKey;
    // An empty field is no search; anything else, blanks included, is kept as typed.
    options.onSearchChanged = [&container](const QString &text) {
        container.notifier(quoteFilterProvider)
            .setSearch(text.isEmpty() ? std::nullopt : std::optional(text));
    };
    options.onFilter = [this] { runUnawaited([this] { return chooseStatusFilter(); }); };
    options.filterActive = filter.status.has_value();
    m_section = new CrmListSection(container, std::move(options), m_list);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_section);
    m_scope->render();
}

void QuotesScreen::render()
{
    m_l10n = m_scope->watch(appLocalizationsProvider);
    m_filter = m_scope->watch(quoteFilterProvider);
    const AsyncValue<PagedList<Quote>> state = m_scope->watch(quotesControllerProvider);
    // Each time the rows are made the clock is read; nothing redraws them as time passes.
    const QDateTime now = m_container.read(clockProvider)();
    m_section->setFilterActive(m_filter.status.has_value());
    m_list->setState(quoteCards(state, now, *m_l10n));
}

QWidget *QuotesScreen::emptyView() const
{
    Container &container = m_container;
    ListEmptyView::Content content;
    content.icon = emptyIcon;
    content.title = m_l10n->quotesEmptyTitle();
    if (m_filter.search)
        content.message = m_l10n->leadsEmptySearch(*m_filter.search);
    else if (m_filter.status)
        content.message = m_l10n->leadsEmptyFiltered();
    else
        content.message = m_l10n->quotesEmptyMessage();
    content.refresh = [&container] {
        return container.notifier(quotesControllerProvider).refresh();
    };
    if (m_filter.isSet())
        content.clearFilter = [&container] { container.notifier(quoteFilterProvider).clear(); };
    content.tone = StateTone::neutral;
    auto *view = new ListEmptyView(*m_l10n, std::move(content));
    view->setObjectName(QStringLiteral("quotesEmpty"));
    return view;
}

QCoro::Task<> QuotesScreen::chooseStatusFilter()
{
    QPointer self(this);
    Container &container = m_container;
    const auto l10n = container.read(appLocalizationsProvider);
    // A fixed list: it never waits for the server.
    QList<FilterOption<QuoteStatus>> options;
    for (QuoteStatus status : allQuoteStatuses)
        options.append({status, quoteStatusLabel(status, *l10n)});
    auto sheet = showFilterSheet<QuoteStatus>(this, *l10n, l10n->filterTitle(), options,
                                              container.read(quoteFilterProvider).status);
    const std::optional<FilterChoice<QuoteStatus>> choice = co_await std::move(sheet);
    if (!self || !choice)
        co_return;
    container.notifier(quoteFilterProvider).setStatus(choice->value);
}

} // namespace tavrik
