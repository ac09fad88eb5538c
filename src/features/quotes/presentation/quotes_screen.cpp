/*
 * Connects the quote list to its providers: typing and the filter sheet write to
 * quoteFilterProvider, and render() watches that filter and the loaded quotes and hands cards to
 * the list. Cards are kept from one render to the next while they would still read the same; the
 * clock and the language decide that before any card is made. The filter sheet runs as a coroutine
 * that may outlive the screen.
 */
#include "features/quotes/presentation/quotes_screen.h"

#include "core/design/lists/run_unawaited.h"
#include "core/design/lists/show_filter_sheet.h"
#include "core/design/theme/glyphs.h"
#include "core/time/clock_provider.h"
#include "features/quotes/application/quote_filter_notifier.h"
#include "features/quotes/application/quotes_controller.h"
#include "features/quotes/presentation/quote_card_maker.h"
#include "features/quotes/presentation/quote_status_label.h"

#include <QPointer>

namespace tavrik {

namespace {

const QString quotesSearchKey = QStringLiteral("quotes");

} // namespace

// The callbacks keep a reference to the container, which must therefore outlive the screen.
QuotesScreen::QuotesScreen(Container &container, QWidget *parent)
    : CrmListScreen<QuoteCard>(
          container,
          [&container] { return container.notifier(quotesControllerProvider).refresh(); },
          [&container] { return container.notifier(quotesControllerProvider).loadMore(); }, parent)
{
    setObjectName(QStringLiteral("quotesScreen"));
    // Read once for the starting values; later changes of the filter arrive through the watch in
    // render().
    const QuoteFilter filter = container.read(quoteFilterProvider);

    CrmListSection::Options options;
    options.initialSearch = filter.search.value_or(QString());
    options.recentKey = quotesSearchKey;
    // An empty field is no search; anything else, blanks included, is kept as typed.
    options.onSearchChanged = [&container](const QString &text) {
        container.notifier(quoteFilterProvider)
            .setSearch(text.isEmpty() ? std::nullopt : std::optional(text));
    };
    options.onFilter = [this] { runUnawaited([this] { return chooseStatusFilter(); }); };
    options.filterActive = filter.status.has_value();
    start(std::move(options));
}

void QuotesScreen::render()
{
    // Kept as a member because emptyView words its message from it.
    m_filter = scope().watch(quoteFilterProvider);
    const AsyncValue<PagedList<Quote>> state = scope().watch(quotesControllerProvider);
    // Each time the rows come the clock is read; nothing redraws them as time passes.
    const QDateTime now = container().read(clockProvider)();
    // Cards made at 10:00 that first change at midnight still hold at 23:00. At midnight they do
    // not, nor when the clock has been set back to 09:00, since a card may have read otherwise
    // then. An invalid m_cardsChange means that no change lies ahead, and an invalid
    // m_cardsLastMoment that nothing has been rendered yet.
    const bool stillTrue = m_cardsLastMoment.isValid() && now >= m_cardsLastMoment &&
                           (!m_cardsChange.isValid() || now < m_cardsChange);
    if (!stillTrue || m_cardsLanguage != &l10n()) {
        m_cards.forget();
        m_cardsLanguage = &l10n();
        // The old limit belonged to the forgotten cards; left in place, it would make the new ones
        // be thrown away too early or at each render.
        m_cardsChange = {};
    }
    m_cardsLastMoment = now;
    section()->setFilterActive(m_filter.status.has_value());
    section()->showSearchInForce(m_filter.search.value_or(QString()));
    const std::shared_ptr<QuoteCardMaker> makeCard = QuoteCardMaker::make(now, sharedL10n());
    const AsyncValue<PagedList<QuoteCard>> cards =
        m_cards.of(state, [&](const Quote &quote) { return (*makeCard)(quote); });
    // Asked only after m_cards.of, because the maker learns of changes as it makes cards.
    const std::optional<QDateTime> change = makeCard->firstChange();
    // This maker knows nothing of cards kept from earlier renders, so the earlier limit wins: with
    // Friday stored, a new Wednesday replaces it and a new Sunday does not.
    if (change && (!m_cardsChange.isValid() || *change < m_cardsChange))
        m_cardsChange = *change;
    list()->setState(cards);
}

QWidget *QuotesScreen::emptyView() const
{
    Container &container = this->container();
    const AppLocalizations &l10n = this->l10n();
    ListEmptyView::Content content;
    content.icon = glyph::requestQuote;
    content.title = l10n.quotesEmptyTitle();
    // With both a search and a status set, the message speaks of the search.
    if (m_filter.search)
        content.message = l10n.leadsEmptySearch(*m_filter.search);
    else if (m_filter.status)
        content.message = l10n.leadsEmptyFiltered();
    else
        content.message = l10n.quotesEmptyMessage();
    if (m_filter.isSet())
        content.clearFilter = [&container] { container.notifier(quoteFilterProvider).clear(); };
    return emptyListView(std::move(content), QStringLiteral("quotesEmpty"));
}

QCoro::Task<> QuotesScreen::chooseStatusFilter()
{
    // The screen can be destroyed while the sheet is open. What is needed after the wait is held
    // in locals, and self tells whether the screen is still there.
    QPointer self(this);
    Container &container = this->container();
    const auto l10n = container.read(appLocalizationsProvider);
    // A fixed list: it never waits for the server.
    QList<FilterOption<QuoteStatus>> options;
    for (QuoteStatus status : allQuoteStatuses)
        options.append({status, quoteStatusLabel(status, *l10n)});
    auto sheet = showFilterSheet<QuoteStatus>(this, *l10n, l10n->filterTitle(), options,
                                              container.read(quoteFilterProvider).status);
    const std::optional<FilterChoice<QuoteStatus>> choice = co_await std::move(sheet);
    // Without a choice the filter stays as it was.
    if (!self || !choice)
        co_return;
    container.notifier(quoteFilterProvider).setStatus(choice->value);
}

} // namespace tavrik
