#pragma once

#include "core/design/lists/run_unawaited.h"
#include "core/design/lists/show_filter_sheet.h"
#include "core/design/screen/master_detail_list_screen.h"
#include "core/pagination/status_search_filter.h"
#include "core/time/clock_provider.h"

#include <QPointer>

namespace tavrik {

// A master-detail list screen whose rows a state filter and a search choose (sales orders, work
// orders): the filter button (its dot while a state is chosen) opens a sheet of "All" and the
// states; the empty view is worded by the filter, with "Clear filter" while one is set. `Card`
// draws the rows and takes the texts and the moment before each drawing; `Controller` pages the
// rows that `Filter` chooses. A screen gives its texts, its row key and what a row opens.
template<typename Row, typename Card, typename Filter, typename Controller>
class StatusListScreen : public MasterDetailListScreen<Row>
{
public:
    Card *card() const { return m_card; }

protected:
    using FilterNotifier = StatusSearchFilterNotifier<Filter>;
    using Status = typename FilterNotifier::Status;
    using Text = QString (AppLocalizations::*)() const;

    struct Content
    {
        NotifierProvider<FilterNotifier> *filter = nullptr;
        NotifierProvider<Controller> *controller = nullptr;
        // The states offered, in this order, and the label of each.
        const QList<Status> &(*statuses)() = nullptr;
        QString (*statusLabel)(Status, const AppLocalizations &) = nullptr;
        // The glyph of the empty view and of the placeholder, and their texts.
        char32_t icon = 0;
        Text emptyTitle = nullptr;
        QString (AppLocalizations::*emptySearch)(const QString &) const = nullptr;
        Text emptyFiltered = nullptr;
        Text emptyMessage = nullptr;
        Text selectTitle = nullptr;
        Text selectMessage = nullptr;
        QString emptyName;
        QString placeholderName;
    };

    // Makes the list; the screen then adds what its rows do besides opening and puts the
    // frame (frameList with searchAndFilter()) in its body.
    StatusListScreen(Container &container, Content content, std::function<QString(const Row &)> key,
                     std::function<void(const Row &)> openAlone, QWidget *parent)
        : MasterDetailListScreen<Row>(container, parent)
        , m_content(std::move(content))
    {
        auto painter = std::make_unique<Card>();
        m_card = painter.get();
        m_card->setContext(this->sharedL10n(), container.read(clockProvider)());
        NotifierProvider<Controller> *controller = m_content.controller;
        this->makeList(
            {std::move(painter),
             [&container, controller] { return container.notifier(*controller).refresh(); },
             [&container, controller] { return container.notifier(*controller).loadMore(); },
             std::move(key), std::move(openAlone)});
    }

    // The search the filter holds and the filter button.
    CrmListSection::Options searchAndFilter()
    {
        Container &container = this->container();
        NotifierProvider<FilterNotifier> *filter = m_content.filter;
        const Filter now = container.read(*filter);
        CrmListSection::Options options;
        options.initialSearch = now.search.value_or(QString());
        // An empty field is no search; anything else, blanks included, is kept as typed.
        options.onSearchChanged = [&container, filter](const QString &text) {
            container.notifier(*filter).setSearch(text.isEmpty() ? std::nullopt
                                                                 : std::optional(text));
        };
        options.onFilter = [this] { runUnawaited([this] { return chooseStatus(); }); };
        options.filterActive = now.status.has_value();
        return options;
    }

    void render() override
    {
        WatchScope &scope = this->scope();
        m_filter = scope.watch(*m_content.filter);
        const AsyncValue<PagedList<Row>> state = scope.watch(*m_content.controller);
        m_card->setContext(this->sharedL10n(), scope.watch(clockProvider)());
        this->section()->setFilterActive(m_filter.status.has_value());
        this->section()->showSearchInForce(m_filter.search.value_or(QString()));
        this->list()->setState(state);
        this->repaintRows();
        this->offerFirst(state);
    }

    QWidget *placeholder() const override
    {
        const AppLocalizations &l10n = this->l10n();
        EmptyView::Content content;
        content.icon = m_content.icon;
        content.title = (l10n.*m_content.selectTitle)();
        content.message = (l10n.*m_content.selectMessage)();
        return this->selectPlaceholder(std::move(content), m_content.placeholderName);
    }

    QWidget *emptyView() const override
    {
        const AppLocalizations &l10n = this->l10n();
        ListEmptyView::Content content;
        content.icon = m_content.icon;
        content.title = (l10n.*m_content.emptyTitle)();
        if (m_filter.search)
            content.message = (l10n.*m_content.emptySearch)(*m_filter.search);
        else if (m_filter.status)
            content.message = (l10n.*m_content.emptyFiltered)();
        else
            content.message = (l10n.*m_content.emptyMessage)();
        if (m_filter.isSet()) {
            Container &container = this->container();
            NotifierProvider<FilterNotifier> *filter = m_content.filter;
            content.clearFilter = [&container, filter] { container.notifier(*filter).clear(); };
        }
        return this->emptyListView(std::move(content), m_content.emptyName);
    }

private:
    QCoro::Task<> chooseStatus()
    {
        QPointer<QWidget> self(this);
        Container &container = this->container();
        NotifierProvider<FilterNotifier> *filter = m_content.filter;
        const auto l10n = container.read(appLocalizationsProvider);
        QList<FilterOption<Status>> options;
        for (Status status : m_content.statuses())
            options.append({status, m_content.statusLabel(status, *l10n)});
        auto sheet = showFilterSheet<Status>(this, *l10n, l10n->filterTitle(), options,
                                             container.read(*filter).status);
        const std::optional<FilterChoice<Status>> choice = co_await std::move(sheet);
        if (!self || !choice)
            co_return;
        container.notifier(*filter).setStatus(choice->value);
    }

    Content m_content;
    Card *m_card;
    Filter m_filter;
};

} // namespace tavrik
