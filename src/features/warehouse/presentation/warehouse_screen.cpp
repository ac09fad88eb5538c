#include "features/warehouse/presentation/warehouse_screen.h"

#include "core/design/controls/app_search_field.h"
#include "core/design/lists/crm_list_section.h"
#include "core/design/lists/list_empty_view.h"
#include "core/design/lists/paged_rows_view.h"
#include "core/design/motion/motion_settings.h"
#include "core/design/screen/master_detail_frame.h"
#include "core/design/states/empty_view.h"
#include "core/design/theme/design_tokens.h"
#include "core/design/theme/glyphs.h"
#include "core/navigation/router.h"
#include "core/navigation/routes.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/state.h"
#include "features/warehouse/application/warehouse_controller.h"
#include "features/warehouse/data/stock_repository.h"
#include "features/warehouse/presentation/glyph.h"
#include "features/warehouse/presentation/stock_detail_view.h"
#include "features/warehouse/presentation/stock_item_card.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace tavrik {

namespace {

constexpr std::chrono::milliseconds loadingBarCycle{1200};

using Rows = AsyncValue<PagedList<StockItemRow>>;

Rows rowsOf(const AsyncValue<PagedList<StockItem>> &state, bool expandable,
            const QHash<QString, StockBalancesLook> &opened)
{
    if (state.isLoading())
        return Rows::loading();
    if (state.hasError())
        return Rows::error(state.error());
    const PagedList<StockItem> *list = state.valueOrNull();
    if (!list)
        return Rows::loading();
    return Rows::data(
        {stockItemRows(list->items, expandable, opened), list->hasMore, list->isLoadingMore});
}

} // namespace

WarehouseScreen::WarehouseScreen(Container &container, Router &router, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
{
    setObjectName(QStringLiteral("warehouseScreen"));
    m_l10n = container.read(appLocalizationsProvider);
    m_search = container.read(itemSearchProvider);

    auto painter = std::make_unique<StockItemCard>();
    m_card = painter.get();
    m_card->setContext(m_l10n);
    m_list = new PagedListView<StockItemRow>(
        container, std::move(painter),
        [&container] { return container.notifier(warehouseControllerProvider).refresh(); },
        [&container] { return container.notifier(warehouseControllerProvider).loadMore(); },
        [this] { return emptyView(); });
    m_list->setObjectName(QStringLiteral("warehouseList"));
    m_list->setOnActivated([this](const StockItemRow &row) {
        if (m_frame->isWide())
            m_frame->select(row.item.code);
        else
            toggle(row.item.code);
    });
    m_list->setOnPartPressed(
        [this](const StockItemRow &row, int) { m_router.push(Routes::stockItem(row.item.code)); });
    m_list->setSelectedWhen(
        [this](const StockItemRow &row) { return m_frame && m_frame->marks(row.item.code); });

    m_loadingBar.setStartValue(0.0);
    m_loadingBar.setEndValue(1.0);
    m_loadingBar.setDuration(static_cast<int>(loadingBarCycle.count()));
    m_loadingBar.setLoopCount(-1);
    connect(&m_loadingBar, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_card->setLoadingPhase(value.toDouble());
        m_list->rowsView()->viewport()->update();
    });

    CrmListSection::Options options;
    options.initialSearch = m_search.value_or(QString());
    options.recentKey = QStringLiteral("warehouse");
    // Kept as typed, blanks included; the repository trims what it sends.
    options.onSearchChanged = [&container](const QString &text) {
        container.notifier(itemSearchProvider).set(text);
    };
    m_section = new CrmListSection(container, std::move(options), m_list);
    m_section->setMaximumWidth(tokens::readableWidth);

    auto *listHolder = new QWidget;
    auto *holderLayout = new QHBoxLayout(listHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->addWidget(m_section);
    m_frame = new MasterDetailFrame(
        listHolder, [this](const QString &code) { return new StockDetailView(m_container, code); },
        [this] { return placeholder(); });
    connect(m_frame, &MasterDetailFrame::wideChanged, this, [this](bool wide) {
        m_section->setMaximumWidth(wide ? QWIDGETSIZE_MAX : tokens::readableWidth);
        // Cards open in place only on a narrow window.
        m_scope->render();
    });
    connect(m_frame, &MasterDetailFrame::selectionChanged, this,
            [this] { m_list->rowsView()->viewport()->update(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    m_scope->render();
}

void WarehouseScreen::toggle(const QString &code)
{
    if (!m_expanded.remove(code))
        m_expanded.insert(code);
    m_scope->render();
}

void WarehouseScreen::render()
{
    m_l10n = m_scope->watch(appLocalizationsProvider);
    m_search = m_scope->watch(itemSearchProvider);
    const AsyncValue<PagedList<StockItem>> state = m_scope->watch(warehouseControllerProvider);
    m_card->setContext(m_l10n);

    const bool expandable = !m_frame->isWide();
    // The balances of an opened card are read the first time it opens, and kept for the run.
    QHash<QString, StockBalancesLook> opened;
    bool loading = false;
    if (expandable) {
        for (const QString &code : std::as_const(m_expanded)) {
            const AsyncValue<QList<StockBalance>> balances =
                m_scope->watch(stockBalancesProvider(code));
            const StockBalancesLook look = StockBalancesLook::of(balances, *m_l10n);
            loading = loading || look.phase == StockBalancesLook::Phase::loading;
            opened.insert(code, look);
        }
    }
    followLoading(loading);
    m_list->setState(rowsOf(state, expandable, opened));
    // Rows changed in place keep their model rows: the view measures them again only when laid
    // out anew.
    if (expandable != m_shownExpandable || opened != m_shownOpened) {
        m_shownExpandable = expandable;
        m_shownOpened = opened;
        m_list->rowsView()->doItemsLayout();
    }
    m_list->rowsView()->viewport()->update();

    // The first item is selected once the list has one; a new search keeps the selection.
    const PagedList<StockItem> *list = state.valueOrNull();
    m_frame->offerFirst(list && !list->isEmpty() ? std::optional(list->items.first().code)
                                                 : std::nullopt);
}

void WarehouseScreen::followLoading(bool loading)
{
    const bool moving = loading && motionOf(loadingBarCycle).count() > 0;
    if (!moving) {
        m_loadingBar.stop();
        m_card->setLoadingPhase(-1.0);
    } else if (m_loadingBar.state() != QAbstractAnimation::Running) {
        m_loadingBar.start();
    }
}

QWidget *WarehouseScreen::placeholder() const
{
    EmptyView::Content content;
    content.icon = glyph::warehouse;
    content.title = m_l10n->stockListSelectTitle();
    content.message = m_l10n->stockListSelectMessage();
    auto *view = new EmptyView(*m_l10n, std::move(content));
    view->setObjectName(QStringLiteral("stockSelectPlaceholder"));
    return view;
}

QWidget *WarehouseScreen::emptyView() const
{
    Container &container = m_container;
    ListEmptyView::Content content;
    content.icon = glyph::warehouse;
    content.title = m_l10n->stockListEmptyTitle();
    content.message =
        m_search ? m_l10n->stockListEmptySearch(*m_search) : m_l10n->stockListEmptyMessage();
    content.refresh = [&container] {
        return container.notifier(warehouseControllerProvider).refresh();
    };
    if (m_search) {
        // The field empties too, so that what it shows is the search in force.
        QPointer<CrmListSection> section = m_section;
        content.clearFilter = [&container, section] {
            if (section)
                section->searchField()->edit()->clear();
            container.notifier(itemSearchProvider).set({});
        };
    }
    content.tone = StateTone::neutral;
    auto *view = new ListEmptyView(*m_l10n, std::move(content));
    view->setObjectName(QStringLiteral("stockListEmpty"));
    return view;
}

} // namespace tavrik
