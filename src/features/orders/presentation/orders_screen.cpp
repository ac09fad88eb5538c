#include "features/orders/presentation/orders_screen.h"

#include "core/design/layout/readable_width.h"
#include "core/design/lists/crm_list_section.h"
#include "core/design/lists/list_empty_view.h"
#include "core/design/lists/run_unawaited.h"
#include "core/design/lists/show_filter_sheet.h"
#include "core/design/screen/app_screen.h"
#include "core/design/screen/master_detail_frame.h"
#include "core/design/states/empty_view.h"
#include "core/design/theme/app_theme.h"
#include "core/design/theme/theme_host.h"
#include "core/navigation/router.h"
#include "core/navigation/routes.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/state.h"
#include "core/time/clock_provider.h"
#include "features/orders/application/orders_controller.h"
#include "features/orders/presentation/order_detail_view.h"
#include "features/orders/presentation/sales_order_card.h"
#include "features/orders/presentation/start_production_button.h"

#include "core/design/controls/circular_progress.h"
#include "core/design/lists/paged_rows_view.h"
#include "core/design/motion/motion_settings.h"
#include "core/design/theme/glyphs.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace tavrik {

OrdersScreen::OrdersScreen(Container &container, Router &router, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
{
    setObjectName(QStringLiteral("ordersScreen"));
    const OrdersFilter filter = container.read(ordersFilterProvider);
    m_l10n = container.read(appLocalizationsProvider);

    auto painter = std::make_unique<SalesOrderCard>();
    m_card = painter.get();
    m_card->setContext(m_l10n, container.read(clockProvider)());
    m_list = new PagedListView<SalesOrder>(
        container, std::move(painter),
        [&container] { return container.notifier(ordersControllerProvider).refresh(); },
        [&container] { return container.notifier(ordersControllerProvider).loadMore(); },
        [this] { return emptyView(); });
    m_list->setOnActivated([this](const SalesOrder &order) {
        if (m_frame->isWide())
            m_frame->select(order.name);
        else
            m_router.push(Routes::order(order.name));
    });
    m_list->setOnPartPressed([this](const SalesOrder &order, int) { startProduction(order.name); });
    m_list->setSelectedWhen(
        [this](const SalesOrder &order) { return m_frame && m_frame->marks(order.name); });
    m_card->setBusyCheck([this](const QString &order) { return isStarting(order); });
    m_spin.setStartValue(0.0);
    m_spin.setEndValue(1.0);
    m_spin.setDuration(static_cast<int>(CircularProgress::cycle.count()));
    m_spin.setLoopCount(-1);
    connect(&m_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_card->setSpin(value.toDouble());
        m_list->rowsView()->viewport()->update();
    });

    CrmListSection::Options options;
    options.initialSearch = filter.search.value_or(QString());
    // An empty field is no search; anything else, blanks included, is kept as typed.
    options.onSearchChanged = [&container](const QString &text) {
        container.notifier(ordersFilterProvider)
            .setSearch(text.isEmpty() ? std::nullopt : std::optional(text));
    };
    options.onFilter = [this] { runUnawaited([this] { return chooseStatus(); }); };
    options.filterActive = filter.status.has_value();
    m_section = new CrmListSection(container, std::move(options), m_list);

    auto *listHolder = new QWidget;
    auto *holderLayout = new QHBoxLayout(listHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->addWidget(m_section);
    m_frame = new MasterDetailFrame(
        listHolder,
        [this](const QString &name) { return new OrderDetailView(m_container, m_router, name); },
        [this] { return placeholder(); });
    connect(m_frame, &MasterDetailFrame::wideChanged, this, [this](bool wide) {
        m_section->setMaximumWidth(wide ? QWIDGETSIZE_MAX : tokens::readableWidth);
        m_list->rowsView()->viewport()->update();
    });
    connect(m_frame, &MasterDetailFrame::selectionChanged, this,
            [this] { m_list->rowsView()->viewport()->update(); });
    m_section->setMaximumWidth(tokens::readableWidth);

    AppScreen::Content content;
    content.title = m_l10n->ordersTitle();
    content.body = m_frame;
    content.fullWidth = true;
    auto *screen = new AppScreen(std::move(content));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(screen);
    m_scope->render();
}

bool OrdersScreen::isWide() const
{
    return m_frame->isWide();
}

const std::optional<QString> &OrdersScreen::selected() const
{
    return m_frame->selected();
}

QWidget *OrdersScreen::detail() const
{
    return m_frame->detail();
}

void OrdersScreen::render()
{
    m_l10n = m_scope->watch(appLocalizationsProvider);
    m_filter = m_scope->watch(ordersFilterProvider);
    const AsyncValue<PagedList<SalesOrder>> state = m_scope->watch(ordersControllerProvider);
    m_card->setContext(m_l10n, m_scope->watch(clockProvider)());
    m_section->setFilterActive(m_filter.status.has_value());
    m_section->showSearchInForce(m_filter.search.value_or(QString()));
    m_list->setState(state);
    m_list->rowsView()->viewport()->update();
    // The first order is selected once there is one; the selection is never cleared.
    const PagedList<SalesOrder> *list = state.valueOrNull();
    m_frame->offerFirst(list && !list->isEmpty() ? std::optional(list->items.first().name)
                                                 : std::nullopt);
}

QWidget *OrdersScreen::placeholder() const
{
    EmptyView::Content content;
    content.icon = glyph::requestQuote;
    content.title = m_l10n->ordersSelectTitle();
    content.message = m_l10n->ordersSelectMessage();
    auto *view = new EmptyView(*m_l10n, std::move(content));
    view->setObjectName(QStringLiteral("ordersSelectPlaceholder"));
    return view;
}

bool OrdersScreen::isStarting(const QString &order) const
{
    const QPointer<OrderCommandAction> action = m_starts.value(order);
    return action && action->isBusy();
}

void OrdersScreen::startProduction(const QString &order)
{
    QPointer<OrderCommandAction> &action = m_starts[order];
    if (!action) {
        Container &container = m_container;
        action = makeStartProductionAction(container, this, order, [&container] {
            return container.notifier(ordersControllerProvider).refresh();
        });
        connect(action, &OrderCommandAction::busyChanged, this, &OrdersScreen::followStarts);
    }
    action->trigger();
}

void OrdersScreen::followStarts()
{
    bool busy = false;
    for (const QPointer<OrderCommandAction> &action : std::as_const(m_starts))
        busy = busy || (action && action->isBusy());
    const bool spinning = busy && motionOf(CircularProgress::cycle).count() > 0;
    if (!spinning)
        m_spin.stop();
    else if (m_spin.state() != QAbstractAnimation::Running)
        m_spin.start();
    m_list->rowsView()->viewport()->update();
}

QWidget *OrdersScreen::emptyView() const
{
    Container &container = m_container;
    ListEmptyView::Content content;
    content.icon = glyph::requestQuote;
    content.title = m_l10n->ordersEmptyTitle();
    if (m_filter.search)
        content.message = m_l10n->ordersEmptySearch(*m_filter.search);
    else if (m_filter.status)
        content.message = m_l10n->ordersEmptyFiltered();
    else
        content.message = m_l10n->ordersEmptyMessage();
    content.refresh = [&container] {
        return container.notifier(ordersControllerProvider).refresh();
    };
    if (m_filter.isSet())
        content.clearFilter = [&container] { container.notifier(ordersFilterProvider).clear(); };
    content.tone = StateTone::neutral;
    auto *view = new ListEmptyView(*m_l10n, std::move(content));
    view->setObjectName(QStringLiteral("ordersEmpty"));
    return view;
}

QCoro::Task<> OrdersScreen::chooseStatus()
{
    QPointer self(this);
    Container &container = m_container;
    const auto l10n = container.read(appLocalizationsProvider);
    QList<FilterOption<SalesOrderStatus>> options;
    for (SalesOrderStatus status : allSalesOrderStatuses())
        options.append({status, salesOrderStatusLabel(status, *l10n)});
    auto sheet = showFilterSheet<SalesOrderStatus>(this, *l10n, l10n->filterTitle(), options,
                                                   container.read(ordersFilterProvider).status);
    const std::optional<FilterChoice<SalesOrderStatus>> choice = co_await std::move(sheet);
    if (!self || !choice)
        co_return;
    container.notifier(ordersFilterProvider).setStatus(choice->value);
}

} // namespace tavrik
