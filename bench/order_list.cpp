// The orders list with 10,000 orders, offscreen, in the light theme: a new list state (the rows
// laid out and the first frame), one frame while scrolling, the next page of 20 arriving at the
// end; and one order's body with 50 work orders and 50 delivery notes of 10 lines each: its
// first frame and each turn that adds further cards.
#include "core/design/lists/paged_list_view.h"
#include "core/design/lists/paged_rows_view.h"
#include "core/design/theme/app_fonts.h"
#include "core/design/theme/theme_host.h"
#include "core/navigation/route_table.h"
#include "core/navigation/router.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/state.h"
#include "features/orders/application/order_providers.h"
#include "features/orders/presentation/order_detail_view.h"
#include "features/orders/presentation/sales_order_card.h"
#include "l10n/lookup_app_localizations.h"
#include "list_frames.h"

#include "screen_bench_main.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <benchmark/benchmark.h>

namespace tavrik {
namespace {

// Measures the order screens on made-up data derived from an index alone, so repeated runs draw
// the same rows. The three list benchmarks pass makeList and a function yielding the state to the
// shared measureList helpers. The two body benchmarks run their own loops over OrderDetailView,
// which gets its data from the coroutines that container() puts in place of the order providers.
// One container serves lists and bodies alike, so values computed for one view can serve the next.
constexpr int orderCount = 10'000;
const QSize listSize(420, 800);
const QSize bodySize(720, 900);

// The index sets the variations: every ninth order has an empty customer, the statuses go round in
// turn, and the remainders keep the delivery day within 1 to 28 April and perDelivered within 0 to
// 100. Order 30 has a customer (30 % 9 is 3), is due on 3 April (1 + 30 % 28) and has perDelivered
// 30.
SalesOrder orderNumber(int i)
{
    SalesOrder order;
    order.name = QStringLiteral("SAL-ORD-2024-%1").arg(i, 5, 10, QLatin1Char('0'));
    order.customer = i % 9 ? QStringLiteral("Aigerim Nurlanovna %1").arg(i) : QString();
    order.status = allSalesOrderStatuses()[i % allSalesOrderStatuses().size()];
    order.transactionDate = LooseDate{QDateTime(QDate(2024, 3, 1), QTime(0, 0)), true};
    order.deliveryDate = LooseDate{QDateTime(QDate(2024, 4, 1 + i % 28), QTime(0, 0)), true};
    order.grandTotal = 150'000 + i;
    order.perDelivered = i % 101;
    return order;
}

// Covers the indices from `from` up to but not including from + count, so orders(20, 10'000)
// yields 10000 to 10019 and shares no name with orders(10'000).
QList<SalesOrder> orders(int count, int from = 0)
{
    QList<SalesOrder> list;
    list.reserve(count);
    for (int i = from; i < from + count; ++i)
        list.append(orderNumber(i));
    return list;
}

// Answers with order 1 under whatever name was asked for, and awaits nothing, so no request enters
// the measurement.
QCoro::Task<SalesOrder> someOrder(Ref, QString name)
{
    SalesOrder order = orderNumber(1);
    order.name = name;
    co_return order;
}

QCoro::Task<QList<WorkOrder>> someWorkOrders(Ref, QString name)
{
    QList<WorkOrder> list;
    for (int i = 0; i < 50; ++i) {
        WorkOrder workOrder;
        workOrder.name = QStringLiteral("MFG-WO-%1").arg(i);
        workOrder.itemName = QStringLiteral("Wardrobe panel %1").arg(i);
        workOrder.qty = 10;
        workOrder.producedQty = i % 10;
        workOrder.salesOrder = name;
        workOrder.plannedEndDate = LooseDate{QDateTime(QDate(2024, 4, 1), QTime(0, 0)), true};
        list.append(workOrder);
    }
    co_return list;
}

// The order's name is ignored: whichever order is asked for gets the same 50 notes, 500 lines in
// all.
QCoro::Task<QList<SalesOrderDelivery>> someDeliveries(Ref, QString)
{
    QList<SalesOrderDelivery> list;
    for (int i = 0; i < 50; ++i) {
        SalesOrderDelivery delivery;
        delivery.name = QStringLiteral("MAT-DN-%1").arg(i);
        delivery.status = QStringLiteral("Completed");
        delivery.grandTotal = 50'000;
        delivery.postingDate = LooseDate{QDateTime(QDate(2024, 3, 5), QTime(0, 0)), true};
        for (int line = 0; line < 10; ++line)
            delivery.items.append({QStringLiteral("DOOR-%1").arg(line),
                                   QStringLiteral("Door %1").arg(line), 2, QStringLiteral("Nos")});
        list.append(delivery);
    }
    co_return list;
}

// A function-local static is built at the first call, not during static initialization before
// main.
Container &container()
{
    static Container c({appLocalizationsProvider.overrideWithValue(lookupAppLocalizations("en")),
                        orderDetailProvider.overrideWith(&someOrder),
                        orderWorkOrdersProvider.overrideWith(&someWorkOrders),
                        orderDeliveriesProvider.overrideWith(&someDeliveries)});
    return c;
}

AsyncValue<PagedList<SalesOrder>> stateOf(const QList<SalesOrder> &rows)
{
    return AsyncValue<PagedList<SalesOrder>>::data({rows, true, false});
}

std::unique_ptr<PagedListView<SalesOrder>> makeList()
{
    auto noAction = []() -> QCoro::Task<> { co_return; };
    auto painter = std::make_unique<SalesOrderCard>();
    // The context is set before the painter is moved into the list, as the pointer is null
    // afterwards. A fixed time stands in for the clock; the delivery dates, 1 to 28 April, fall on
    // both sides of it.
    painter->setContext(lookupAppLocalizations("en"), QDateTime(QDate(2024, 4, 10), QTime(12, 0)));
    auto list = std::make_unique<PagedListView<SalesOrder>>(
        container(), std::move(painter), noAction, noAction, [] { return new QWidget; });
    list->resize(listSize);
    list->show();
    return list;
}

void buildOrderList(benchmark::State &state)
{
    const auto rows = orders(orderCount);
    measureListBuild(state, listSize, makeList, [&] { return stateOf(rows); });
}

void scrollOrderList(benchmark::State &state)
{
    measureListScroll(state, listSize, makeList, [] { return stateOf(orders(orderCount)); });
}

void appendOrderPage(benchmark::State &state)
{
    const auto rows = orders(orderCount);
    // The sum is a new list of 10,020 rows whose first 10,000 equal the old ones. Both lists are
    // captured by reference, so they must outlive the measuring call.
    const auto longer = rows + orders(20, orderCount);
    measureListAppend(
        state, listSize, makeList, [&] { return stateOf(rows); }, [&] { return stateOf(longer); });
}

// The body of an order whose values are all at hand (as on a second visit): built, laid out
// and drawn once, its first frame; the cards beyond the first few follow turn by turn.
void buildOrderBody(benchmark::State &state)
{
    Router router(RouteTable::application(), {}, QStringLiteral("/orders"));
    QImage frame(bodySize, QImage::Format_ARGB32_Premultiplied);
    // The warm view and the timed views must share this name, since the order's values are looked
    // up by it.
    const QString name = QStringLiteral("SAL-ORD-2024-00001");
    {
        // The values are computed once and kept.
        OrderDetailView warm(container(), router, name);
        settle();
    }
    for (auto _ : state) {
        auto view = std::make_unique<OrderDetailView>(container(), router, name);
        view->resize(bodySize);
        view->show();
        // Drawn with no settling beforehand, so the cards that follow in later turns stay out of
        // this figure.
        drawFrame(*view, frame);
        benchmark::DoNotOptimize(frame.bits());
        // Destroying the view and running what that leaves in the event loop is no part of a first
        // frame, so the clock is stopped for it.
        state.PauseTiming();
        view.reset();
        settle();
        state.ResumeTiming();
    }
}

// One turn of the event loop while the body adds its further cards, with the frame after it.
void addOrderBodyCards(benchmark::State &state)
{
    Router router(RouteTable::application(), {}, QStringLiteral("/orders"));
    QImage frame(bodySize, QImage::Format_ARGB32_Premultiplied);
    const QString name = QStringLiteral("SAL-ORD-2024-00001");
    std::unique_ptr<OrderDetailView> view;
    int turns = 0;
    for (auto _ : state) {
        // One view serves six iterations: turns reaches 6 at the end of the sixth, and the seventh
        // starts over with a new view. Building that view and drawing its first frame happen with
        // the clock stopped, so only the turns after it count.
        if (!view || turns == 6) {
            state.PauseTiming();
            view.reset();
            settle();
            view = std::make_unique<OrderDetailView>(container(), router, name);
            view->resize(bodySize);
            view->show();
            drawFrame(*view, frame);
            turns = 0;
            state.ResumeTiming();
        }
        QCoreApplication::processEvents();
        drawFrame(*view, frame);
        benchmark::DoNotOptimize(frame.bits());
        ++turns;
    }
}

BENCHMARK(buildOrderList)->Unit(benchmark::kMillisecond);
BENCHMARK(scrollOrderList)->Unit(benchmark::kMicrosecond);
BENCHMARK(appendOrderPage)->Unit(benchmark::kMillisecond);
BENCHMARK(buildOrderBody)->Unit(benchmark::kMillisecond);
BENCHMARK(addOrderBodyCards)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavrik

int main(int argc, char **argv)
{
    return tavrik::runScreenBenchmarks(argc, argv);
}
