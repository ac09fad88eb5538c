/*
 * Shows the stock list, its search and its empty states, and opens cards in place on a narrow
 * frame. User actions do not edit rows: typing sets the search provider and toggling changes the
 * list of opened codes, after which render() builds the rows anew from the providers, those codes
 * and the frame's width. The loading bar runs beside this path, changing only the phase held by
 * the painter and repainting.
 */
#include "features/warehouse/presentation/warehouse_screen.h"

#include "core/design/controls/app_search_field.h"
#include "core/design/motion/motion_settings.h"
#include "core/design/overlays/modal_panel.h"
#include "core/design/theme/glyphs.h"
#include "core/navigation/router.h"
#include "core/navigation/routes.h"
#include "features/warehouse/application/warehouse_controller.h"
#include "features/warehouse/data/stock_repository.h"
#include "features/warehouse/presentation/glyph.h"
#include "features/warehouse/presentation/stock_detail_view.h"
#include "features/warehouse/presentation/stock_item_card.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrik {

namespace {

constexpr std::chrono::milliseconds loadingBarCycle{1200};

using Rows = AsyncValue<PagedList<StockItemRow>>;

// Converts the items alone; the two paging flags are carried over unchanged, so the list of rows
// pages just as the list of items does.
Rows rowsOf(const AsyncValue<PagedList<StockItem>> &state, bool expandable,
            const QHash<QString, StockBalancesLook> &opened)
{
    return state.shownAs([&](const PagedList<StockItem> &list) {
        return PagedList<StockItemRow>{stockItemRows(list.items, expandable, opened), list.hasMore,
                                       list.isLoadingMore};
    });
}

} // namespace

WarehouseScreen::WarehouseScreen(Container &container, Router &router, QWidget *parent)
    : MasterDetailListScreen(container, parent)
    , m_router(router)
{
    setObjectName(QStringLiteral("warehouseScreen"));
    // Read here because the search field below needs its first text; render() keeps the member
    // current afterwards.
    m_search = container.read(itemSearchProvider);

    auto painter = std::make_unique<StockItemCard>();
    // Taken before the unique_ptr is moved into the list. From then on this pointer owns nothing
    // and must not outlive the list's painter.
    m_card = painter.get();
    m_card->setContext(sharedL10n());
    makeList({std::move(painter),
              [&container] { return container.notifier(warehouseControllerProvider).refresh(); },
              [&container] { return container.notifier(warehouseControllerProvider).loadMore(); },
              [](const StockItemRow &row) { return row.item.code; },
              [this](const StockItemRow &row) { toggle(row.item.code); }});
    list()->setObjectName(QStringLiteral("warehouseList"));
    list()->setOnPartPressed(
        [this](const StockItemRow &row, int) { m_router.push(Routes::stockItem(row.item.code)); });

    m_loadingBar.setStartValue(0.0);
    m_loadingBar.setEndValue(1.0);
    m_loadingBar.setDuration(static_cast<int>(loadingBarCycle.count()));
    // Minus one repeats the cycle until stop(). The phase grows evenly over 1200 ms, so it is 0.25
    // after 300 ms.
    m_loadingBar.setLoopCount(-1);
    connect(&m_loadingBar, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_card->setLoadingPhase(value.toDouble());
        repaintRows();
    });

    CrmListSection::Options options;
    options.initialSearch = m_search.value_or(QString());
    options.recentKey = QStringLiteral("warehouse");
    // Kept as typed, blanks included; the repository trims what it sends.
    options.onSearchChanged = [&container](const QString &text) {
        container.notifier(itemSearchProvider).set(text);
    };
    MasterDetailFrame *frame = frameList(std::move(options), [&container](const QString &code) {
        return new StockDetailView(container, code);
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    // Comes last because render() uses the card, the list and the frame set up above.
    start();
}

// The opened codes are left alone, so cards opened on a narrow frame show open again when it
// returns to narrow.
void WarehouseScreen::followWide()
{
    scope().render();
}

void WarehouseScreen::toggle(const QString &code)
{
    // removeOne() both looks for the code and closes it. Appending only when it was not found
    // keeps the list free of duplicates and in opening order: with A, B opened, toggling A leaves
    // B, and toggling it again gives B, A.
    if (!m_expanded.removeOne(code))
        m_expanded.append(code);
    scope().render();
}

void WarehouseScreen::keyPressEvent(QKeyEvent *event)
{
    // A card opened in place stands on top of the list: Esc closes it, and only it, before the
    // page hears of the key (which would leave the page).
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
        !event->isAutoRepeat() && closeTopCard()) {
        // Reached only once closeTopCard() has closed a card. That call stands last in the
        // condition because it acts as well as tests: a key with a modifier or an auto-repeat must
        // not close anything, so holding Esc does not shut one card after another.
        ModalPanel::noteEscapeTaken(window());
        event->accept();
        return;
    }
    MasterDetailListScreen::keyPressEvent(event);
}

bool WarehouseScreen::closeTopCard()
{
    if (frame()->isWide())
        return false; // the cards show only on a narrow window
    const std::optional<QString> top = topCard();
    if (!top)
        return false;
    toggle(*top);
    return true;
}

std::optional<QString> WarehouseScreen::topCard() const
{
    const QList<StockItemRow> &rows = list()->items();
    // The row is -1 when the view has no current index, hence the lower bound in the test below.
    const int current = list()->rowsView()->currentIndex().row();
    if (current >= 0 && current < rows.size() && m_expanded.contains(rows.at(current).item.code))
        return rows.at(current).item.code;
    // The last opened of those the list shows (another search may have left one out).
    for (auto code = m_expanded.crbegin(); code != m_expanded.crend(); ++code)
        if (std::any_of(rows.begin(), rows.end(),
                        [&](const StockItemRow &row) { return row.item.code == *code; }))
            return *code;
    return std::nullopt;
}

void WarehouseScreen::render()
{
    // Stored because emptyView() words its message by it.
    m_search = scope().watch(itemSearchProvider);
    const AsyncValue<PagedList<StockItem>> state = scope().watch(warehouseControllerProvider);
    m_card->setContext(sharedL10n());

    const bool expandable = !frame()->isWide();
    // The balances of an opened card are read the first time it opens, and kept for the run.
    QHash<QString, StockBalancesLook> opened;
    bool loading = false;
    // On a wide frame the hash stays empty and loading stays false, so rows are drawn closed and
    // the bar stops.
    if (expandable) {
        for (const QString &code : std::as_const(m_expanded)) {
            const AsyncValue<QList<StockBalance>> balances =
                scope().watch(stockBalancesProvider(code));
            const StockBalancesLook look = StockBalancesLook::of(balances, l10n());
            // One card still loading is enough to keep the bar moving, as the cards share a single
            // phase.
            loading = loading || look.phase == StockBalancesLook::Phase::loading;
            opened.insert(code, look);
        }
    }
    followLoading(loading);
    list()->setState(rowsOf(state, expandable, opened));
    // Rows changed in place keep their model rows: the view measures them again only when laid
    // out anew.
    if (expandable != m_shownExpandable || opened != m_shownOpened) {
        // Kept for the next comparison. When a card goes from loading to loaded with three
        // balances, its look differs from the stored one and the heights are measured again; a
        // render that changes neither value skips that work.
        m_shownExpandable = expandable;
        m_shownOpened = opened;
        list()->rowsView()->doItemsLayout();
    }
    // Done without a condition, since the context set above can change the texts while the rows
    // compare equal.
    repaintRows();

    // The first item is selected once the list has one; a new search keeps the selection.
    offerFirst(state, [](const StockItem &item) { return item.code; });
}

void WarehouseScreen::followLoading(bool loading)
{
    // A cycle that motionOf() reduces to zero gives a still bar, even while balances load.
    const bool moving = loading && motionOf(loadingBarCycle).count() > 0;
    if (!moving) {
        m_loadingBar.stop();
        // Set after stop(), so the last animated value does not remain in the card.
        m_card->setLoadingPhase(-1.0);
    } else if (m_loadingBar.state() != QAbstractAnimation::Running) {
        // A bar already running is left alone, so a render in mid-cycle does not disturb its
        // phase.
        m_loadingBar.start();
    }
}

QWidget *WarehouseScreen::placeholder() const
{
    EmptyView::Content content;
    content.icon = glyph::warehouse;
    content.title = l10n().stockListSelectTitle();
    content.message = l10n().stockListSelectMessage();
    return selectPlaceholder(std::move(content), QStringLiteral("stockSelectPlaceholder"));
}

QWidget *WarehouseScreen::emptyView() const
{
    Container &container = this->container();
    ListEmptyView::Content content;
    content.icon = glyph::warehouse;
    content.title = l10n().stockListEmptyTitle();
    content.message =
        m_search ? l10n().stockListEmptySearch(*m_search) : l10n().stockListEmptyMessage();
    if (m_search) {
        // The field empties too, so that what it shows is the search in force.
        QPointer<CrmListSection> section = this->section();
        // The guarded pointer covers a section destroyed before the action runs; the search is
        // then still cleared through the provider.
        content.clearFilter = [&container, section] {
            if (section)
                section->searchField()->edit()->clear();
            container.notifier(itemSearchProvider).set({});
        };
    }
    return emptyListView(std::move(content), QStringLiteral("stockListEmpty"));
}

} // namespace tavrik
