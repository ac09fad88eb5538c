/*
 * Sets up the list of sales orders with its filter, detail pane and a start of production from the
 * row. The shared list screen does the listing; this class supplies its texts and providers and
 * keeps one start action per order in m_starts. A change of an action's busy state leads to
 * followStarts, which runs or stops the one animation behind the rows' progress indicators.
 */
#include "features/orders/presentation/orders_screen.h"

#include "core/design/controls/circular_progress.h"
#include "core/design/motion/motion_settings.h"
#include "core/design/screen/app_screen.h"
#include "core/design/theme/glyphs.h"
#include "core/navigation/router.h"
#include "core/navigation/routes.h"
#include "features/orders/presentation/order_detail_view.h"
#include "features/orders/presentation/start_production_button.h"

#include <QVBoxLayout>

namespace tavrik {

OrdersScreen::Content OrdersScreen::listContent()
{
    // Called while the base class is still being constructed, so it must not touch any member of
    // the screen.
    Content content;
    content.filter = &ordersFilterProvider;
    content.controller = &ordersControllerProvider;
    content.statuses = &allSalesOrderStatuses;
    content.statusLabel = &salesOrderStatusLabel;
    content.icon = glyph::requestQuote;
    content.emptyTitle = &AppLocalizations::ordersEmptyTitle;
    content.emptySearch = &AppLocalizations::ordersEmptySearch;
    content.emptyFiltered = &AppLocalizations::ordersEmptyFiltered;
    content.emptyMessage = &AppLocalizations::ordersEmptyMessage;
    content.selectTitle = &AppLocalizations::ordersSelectTitle;
    content.selectMessage = &AppLocalizations::ordersSelectMessage;
    content.emptyName = QStringLiteral("ordersEmpty");
    content.placeholderName = QStringLiteral("ordersSelectPlaceholder");
    return content;
}

OrdersScreen::OrdersScreen(Container &container, Router &router, QWidget *parent)
    : StatusListScreen(
          container, listContent(), [](const SalesOrder &order) { return order.name; },
          [&router](const SalesOrder &order) { router.push(Routes::order(order.name)); }, parent)
    , m_router(router)
{
    setObjectName(QStringLiteral("ordersScreen"));
    // The index of the pressed part is ignored: whichever part of a row reports a press,
    // production is started for its order.
    list()->setOnPartPressed([this](const SalesOrder &order, int) { startProduction(order.name); });
    card()->setBusyCheck([this](const QString &order) { return isStarting(order); });
    // One turn from 0 to 1 per progress cycle, repeated without end (-1) until followStarts stops
    // it.
    m_spin.setStartValue(0.0);
    m_spin.setEndValue(1.0);
    m_spin.setDuration(static_cast<int>(CircularProgress::cycle.count()));
    m_spin.setLoopCount(-1);
    connect(&m_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        card()->setSpin(value.toDouble());
        repaintRows();
    });

    AppScreen::Content content;
    content.title = l10n().ordersTitle();
    content.body = frameList(searchAndFilter(), [this](const QString &name) {
        return new OrderDetailView(this->container(), m_router, name);
    });
    content.fullWidth = true;
    auto *screen = new AppScreen(std::move(content));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(screen);
    // Comes last, when the callbacks, the frame and the layout are in place.
    start();
}

bool OrdersScreen::isWide() const
{
    return frame()->isWide();
}

const std::optional<QString> &OrdersScreen::selected() const
{
    return frame()->selected();
}

QWidget *OrdersScreen::detail() const
{
    return frame()->detail();
}

bool OrdersScreen::isStarting(const QString &order) const
{
    // value() gives a null pointer for an order never started and, unlike operator[], adds no
    // entry for a mere question.
    const QPointer<OrderCommandAction> action = m_starts.value(order);
    return action && action->isBusy();
}

void OrdersScreen::startProduction(const QString &order)
{
    // Adds an empty entry on the first press. The QPointer also turns null when its action was
    // deleted, and then a new one is made; otherwise the same action is triggered again.
    QPointer<OrderCommandAction> &action = m_starts[order];
    if (!action) {
        Container &container = this->container();
        action = makeStartProductionAction(container, this, order, [&container] {
            return container.notifier(ordersControllerProvider).refresh();
        });
        // Connected only when the action is made, so repeated presses do not add connections, and
        // before the trigger, so its first change to busy is not missed.
        connect(action, &OrderCommandAction::busyChanged, this, &OrdersScreen::followStarts);
    }
    action->trigger();
}

void OrdersScreen::followStarts()
{
    bool busy = false;
    // One animation serves all rows, so it may stop only when no order is busy: if A ends while B
    // is still starting, it goes on.
    for (const QPointer<OrderCommandAction> &action : std::as_const(m_starts))
        busy = busy || (action && action->isBusy());
    // With a cycle of zero from motionOf nothing turns, but the rows are still repainted below.
    const bool spinning = busy && motionOf(CircularProgress::cycle).count() > 0;
    if (!spinning)
        m_spin.stop();
    else if (m_spin.state() != QAbstractAnimation::Running)
        m_spin.start();
    // Needed after a stop too: no further tick comes to repaint the row whose start has ended.
    repaintRows();
}

} // namespace tavrik
