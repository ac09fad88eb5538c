/*
 * Draws a search field above one changing view and picks that view from the state. Typed text goes
 * from the field into the query notifier; the scope watches it and calls render(), which shows the
 * start view for a blank text and otherwise asks resultsFor() for the busy, error, empty or
 * results view. showView() then swaps it in. The field outlives these swaps, because build() makes
 * the screen anew just when the localizations change.
 */
#include "features/search/presentation/search_screen.h"

#include "core/design/cards/app_card.h"
#include "core/design/controls/app_busy_indicator.h"
#include "core/design/controls/app_icon.h"
#include "core/design/controls/app_search_field.h"
#include "core/design/controls/section_label.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/screen/app_screen.h"
#include "core/design/states/empty_view.h"
#include "core/design/states/error_view.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"
#include "core/navigation/router.h"
#include "core/navigation/routes.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"
#include "features/search/application/global_search.h"
#include "l10n/app_localizations.h"
#include "l10n/display_formats.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrik {

namespace {

constexpr int cardGap = 8;
// The results column already puts cardGap between its items, so a section adds only the
// difference: 8 + (16 - 8) = 16 before the next section.
constexpr int sectionGap = 16;

// A result: the title and its trailing part, then a small muted line and its trailing part.
QWidget *resultCard(const QString &objectName, const QString &title, QWidget *trailing,
                    const QString &subtitle, const QString &trailingSubtitle,
                    std::function<void()> open)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *first = new QHBoxLayout;
    first->setSpacing(8);
    auto *titleText = new TextBlock(title, TextRole::titleMedium);
    titleText->setObjectName(QStringLiteral("resultTitle"));
    titleText->setMaxLines(2);
    first->addWidget(titleText, 1, Qt::AlignVCenter);
    // A null trailing widget is allowed and leaves the whole first line to the title.
    if (trailing)
        first->addWidget(trailing, 0, Qt::AlignVCenter);
    column->addLayout(first);
    auto *second = new QHBoxLayout;
    second->setSpacing(8);
    auto *sub = new TextBlock(subtitle, TextRole::bodySmall);
    sub->setObjectName(QStringLiteral("resultSubtitle"));
    sub->setColorRole(TextColor::onSurfaceVariant);
    sub->setMaxLines(1);
    second->addWidget(sub, 1, Qt::AlignVCenter);
    // With no trailing text no label is made, so the subtitle gets the full width and no empty gap
    // stays at the end.
    if (!trailingSubtitle.isEmpty()) {
        auto *end = new TextBlock(trailingSubtitle, TextRole::bodySmall);
        end->setObjectName(QStringLiteral("resultTrailing"));
        end->setColorRole(TextColor::onSurfaceVariant);
        second->addWidget(end, 0, Qt::AlignVCenter);
    }
    column->addLayout(second);
    auto *card = new AppCard(content, std::move(open));
    card->setObjectName(objectName);
    // The card is announced by its title, since the card and not the text inside it is what gets
    // activated.
    card->setAccessibleName(title);
    return card;
}

QWidget *failureCard(const QString &text)
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto *icon = new AppIcon(glyph::wifiOff, 20);
    icon->setColorRole(TextColor::error);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    auto *label = new TextBlock(text, TextRole::bodySmall);
    label->setObjectName(QStringLiteral("sectionFailureText"));
    label->setColorRole(TextColor::error);
    row->addWidget(label, 1, Qt::AlignVCenter);
    auto *card = new AppCard(content);
    card->setObjectName(QStringLiteral("sectionFailure"));
    return card;
}

} // namespace

SearchScreen::SearchScreen(Container &container, Router &router,
                           std::chrono::milliseconds quietPeriod, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_quietPeriod(quietPeriod)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
{
    setObjectName(QStringLiteral("searchScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Goes through the scope and not straight to render(), because render() watches providers and
    // the scope has to be the one running it.
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this, [this] { m_scope->render(); });
    // The first render comes last: build() adds the screen to the layout set above.
    m_scope->render();
}

void SearchScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The field has the focus when the screen opens, once the page is in its window.
    QPointer<SearchScreen> self(this);
    // The zero timer waits for the next turn of the event loop. The field is looked up then and
    // not now, as a render in between may have replaced it.
    QTimer::singleShot(0, this, [self] {
        if (self && self->m_field)
            self->m_field->edit()->setFocus(Qt::OtherFocusReason);
    });
}

void SearchScreen::render()
{
    const auto l10n = m_scope->watch(appLocalizationsProvider);
    const QString query = m_scope->watch(searchQueryProvider);
    // Compares the pointers, not the texts. Query and result changes leave the field in place, so
    // the cursor, the focus and the typing in progress survive them.
    if (l10n != m_builtFor) {
        m_builtFor = l10n;
        build(*l10n);
    }
    // The trimmed text is the key of the results, so "bolt" and "bolt " share one entry and a
    // space at the end starts no new request.
    const QString trimmed = query.trimmed();
    if (trimmed.isEmpty()) {
        EmptyView::Content start;
        start.icon = glyph::searchLegacy;
        start.title = l10n->globalSearchStartTitle();
        start.message = l10n->globalSearchStartMessage();
        auto *view = new EmptyView(*l10n, std::move(start));
        view->setObjectName(QStringLiteral("searchStart"));
        showView(view);
        return;
    }
    showView(resultsFor(*l10n, trimmed));
}

// Makes the field and the empty results column for one language. It leaves the column without a
// view, so render() has to call showView() afterwards.
void SearchScreen::build(const AppLocalizations &l10n)
{
    // Read and not watched: it only seeds the new field, so that a change of language keeps the
    // text last reported. render() does the watching.
    const QString query = m_container.read(searchQueryProvider);
    // Takes the old field and results column with it; on the first build the pointer is null and
    // this does nothing. m_field and m_resultsColumn are set again below, before anything uses
    // them.
    delete m_screen;
    // Keeps showView() from trying to remove a view of the old screen from the new column.
    m_view = nullptr;
    auto *body = new QWidget;
    // The results scroll in all the height the screen has, not in the height their first
    // screenful asks for.
    body->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    AppSearchField::Options options;
    options.hint = l10n.globalSearchHint();
    options.initialValue = query;
    options.debounce = m_quietPeriod;
    options.reportOnSubmit = true;
    QPointer<SearchScreen> self(this);
    m_field = new AppSearchField(
        m_container,
        [self](const QString &text) {
            // A pause can end after the screen was left. Such a late report is dropped, so it
            // cannot fill the query while the screen is hidden.
            if (self && self->isVisible())
                self->m_container.notifier(searchQueryProvider).set(text);
        },
        options);
    m_field->setObjectName(QStringLiteral("globalSearchField"));
    auto *fieldRow = new QVBoxLayout;
    fieldRow->setContentsMargins(16, 8, 16, 8);
    fieldRow->addWidget(m_field);
    column->addLayout(fieldRow);
    m_resultsColumn = new QVBoxLayout;
    m_resultsColumn->setContentsMargins(0, 0, 0, 0);
    // The stretch gives the results all the height the field row leaves.
    column->addLayout(m_resultsColumn, 1);

    AppScreen::Content screen;
    screen.title = l10n.globalSearchTitle();
    screen.body = body;
    m_screen = new AppScreen(std::move(screen));
    layout()->addWidget(m_screen);
}

// Returns a new widget for the state of this query and hands it to showView(). Because the watch
// is made during a render, the answer's arrival brings another render, which then gets past the
// busy branch.
QWidget *SearchScreen::resultsFor(const AppLocalizations &l10n, const QString &query)
{
    const AsyncValue<GlobalSearchResults> state =
        m_scope->watch(globalSearchResultsProvider(query));
    if (state.isLoading()) {
        auto *holder = new QWidget;
        holder->setObjectName(QStringLiteral("searchBusy"));
        auto *centre = new QVBoxLayout(holder);
        centre->addWidget(new AppBusyIndicator(32), 0, Qt::AlignCenter);
        return holder;
    }
    // A failed read of one place stays in its section and does not come here. This branch is for a
    // failure of the search as a whole, such as one thrown before the reads are started.
    if (state.hasError()) {
        QPointer<SearchScreen> self(this);
        // The query is captured by value, so a retry asks again for the text this error belongs
        // to. Invalidating is enough, as the watch above brings the new state.
        auto *error = new ErrorView(l10n, state.error(), [self, query] {
            if (self)
                self->m_container.invalidate(globalSearchResultsProvider(query));
        });
        error->setObjectName(QStringLiteral("searchError"));
        return error;
    }
    // A value is certain here, after the loading and error branches. The reference points into the
    // local state, so the widgets built from it must copy what they keep.
    const GlobalSearchResults &results = state.requireValue();
    // True only when no section has rows or an error. If two places find nothing and the third
    // fails, the list is shown with its failure card instead of "Nothing found".
    if (results.isEmpty()) {
        EmptyView::Content nothing;
        nothing.icon = glyph::searchLegacy;
        nothing.title = l10n.globalSearchNothingFound();
        nothing.message = l10n.globalSearchNothingFoundMessage(query);
        auto *view = new EmptyView(l10n, std::move(nothing));
        view->setObjectName(QStringLiteral("searchNothingFound"));
        return view;
    }
    return resultsList(l10n, results);
}

QWidget *SearchScreen::resultsList(const AppLocalizations &l10n, const GlobalSearchResults &results)
{
    auto *page = new QWidget;
    page->setProperty(design::surface, QStringLiteral("page"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 8, 16, 24);
    column->setSpacing(cardGap);
    // Generic over the row type, so the three sections share one layout. The area names the place
    // in a failure text, while the title carries the count.
    auto addSection = [&](const auto &section, const QString &area, const QString &title,
                          auto makeCard) {
        // The error is tested first, since a failed section also has no rows and would otherwise
        // be skipped silently.
        if (section.error) {
            column->addWidget(failureCard(l10n.globalSearchFailedToLoad(area)));
            column->addSpacing(sectionGap - cardGap);
            return;
        }
        // A place that answered with no rows leaves no trace, neither a heading nor a gap.
        if (!section.isNotEmpty())
            return;
        column->addWidget(new SectionLabel(title));
        for (const auto &row : section.items)
            column->addWidget(makeCard(row));
        column->addSpacing(sectionGap - cardGap);
    };
    addSection(results.orders, l10n.globalSearchAreaOrders(),
               l10n.globalSearchOrders(results.orders.total),
               [&](const SalesOrder &order) { return orderCard(order, l10n); });
    addSection(results.workOrders, l10n.globalSearchAreaWorkOrders(),
               l10n.globalSearchWorkOrders(results.workOrders.total),
               [&](const WorkOrder &workOrder) { return workOrderCard(workOrder, l10n); });
    addSection(results.stock, l10n.globalSearchAreaStock(),
               l10n.globalSearchStock(results.stock.total),
               [&](const StockPosition &position) { return stockCard(position, l10n); });
    // Takes up the spare height, so a few cards stay together at the top.
    column->addStretch();
    auto *scroll = verticalScroll(page);
    scroll->setObjectName(QStringLiteral("searchResults"));
    return scroll;
}

QWidget *SearchScreen::orderCard(const SalesOrder &order, const AppLocalizations &l10n)
{
    const auto formats = lookupDisplayFormats(l10n.localeName());
    auto *chip = new StatusChip(salesOrderStatusLabel(order.status, l10n), intentOf(order.status));
    // A total of zero or less gives an empty text, and resultCard() then leaves the amount out.
    const QString amount = order.grandTotal > 0 ? formats->tenge(order.grandTotal) : QString();
    // Without a customer the order's name stands in as the title and appears in the subtitle as
    // well.
    const QString title = order.customer.isEmpty() ? order.name : order.customer;
    return resultCard(QStringLiteral("orderResult"), title, chip, order.name, amount,
                      [this, name = order.name] { m_router.push(Routes::order(name)); });
}

QWidget *SearchScreen::workOrderCard(const WorkOrder &workOrder, const AppLocalizations &l10n)
{
    const auto formats = lookupDisplayFormats(l10n.localeName());
    auto *chip =
        new StatusChip(workOrderStatusLabel(workOrder.status, l10n), intentOf(workOrder.status));
    // Produced first, then planned: 3 made of 10 reads as "3 / 10".
    const QString progress = formats->decimal(workOrder.producedQty) + QStringLiteral(" / ") +
                             formats->decimal(workOrder.qty);
    return resultCard(QStringLiteral("workOrderResult"), workOrder.title(), chip, workOrder.name,
                      progress,
                      [this, name = workOrder.name] { m_router.push(Routes::workOrder(name)); });
}

QWidget *SearchScreen::stockCard(const StockPosition &position, const AppLocalizations &l10n)
{
    const auto formats = lookupDisplayFormats(l10n.localeName());
    QString quantity = formats->decimal(position.actualQty);
    // The unit can be missing or present but empty; in both cases the bare number is shown,
    // without a space after it. With the unit "kg", 12 becomes "12 kg".
    if (position.stockUom && !position.stockUom->isEmpty())
        quantity = (quantity + QLatin1Char(' ') + *position.stockUom).trimmed();
    auto *amount = new TextBlock(quantity, TextRole::titleMedium);
    amount->setObjectName(QStringLiteral("stockQuantity"));
    // The code replaces a missing item name only; a name that is present but empty is used as it
    // is.
    const QString title = position.itemName.value_or(position.itemCode);
    return resultCard(QStringLiteral("stockResult"), title, amount, position.itemCode,
                      position.warehouse,
                      [this, code = position.itemCode] { m_router.push(Routes::stockItem(code)); });
}

void SearchScreen::showView(QWidget *view)
{
    if (m_view) {
        m_resultsColumn->removeWidget(m_view);
        // Hidden at once so it does not show beside the new view, but deleted later: the render
        // may have been set off by a control inside it, such as the retry of the error view, whose
        // handler is still running.
        m_view->hide();
        m_view->deleteLater();
    }
    m_view = view;
    m_resultsColumn->addWidget(view, 1);
    // Shown now rather than on the layout's next turn: what a render put up is there at once.
    view->show();
}

} // namespace tavrik
