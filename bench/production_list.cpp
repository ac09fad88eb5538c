// The production list with 10,000 work orders, offscreen, in the light theme: a new list state
// (the rows laid out and the first frame), one frame while scrolling, and the next page of 20
// arriving at the end.
#include "core/design/lists/paged_list_view.h"
#include "core/design/lists/paged_rows_view.h"
#include "core/design/theme/app_fonts.h"
#include "core/design/theme/theme_host.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/state.h"
#include "features/production/presentation/work_order_card.h"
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

// Runs the shared list measurements on work order cards with Russian texts. Each work order is
// derived from its index, stateOf() wraps the rows as loaded data, and the measureList helpers
// receive that state together with makeList, which supplies the list to show it in.
constexpr int orderCount = 10'000;
const QSize listSize(420, 800);

// Different remainders mix the cases: every seventh order lacks an item name, every third a deal,
// and producedQty runs from 0 to the full 10. Order 21 lacks both, has producedQty 10 (21 % 11)
// and is planned to end on 22 April (1 + 21 % 28). The status follows its own cycle, independent
// of the quantity.
WorkOrder workOrderNumber(int i)
{
    WorkOrder order;
    order.name = QStringLiteral("MFG-WO-2024-%1").arg(i, 5, 10, QLatin1Char('0'));
    order.itemName =
        i % 7 ? QStringLiteral("Шкаф-купе «Алма» %1 двери, дуб сонома").arg(i % 4 + 2) : QString();
    order.productionItem = QStringLiteral("WARDROBE-%1").arg(i % 50);
    order.status = allWorkOrderStatuses()[i % allWorkOrderStatuses().size()];
    order.qty = 10;
    order.producedQty = i % 11;
    order.originatingDeal =
        i % 3 ? std::optional(QStringLiteral("CRM-DEAL-%1").arg(i)) : std::nullopt;
    order.plannedEndDate = LooseDate{QDateTime(QDate(2024, 4, 1 + i % 28), QTime(0, 0)), true};
    return order;
}

// The end index is excluded, so a page starting at orderCount continues the numbering without
// repeating a name.
QList<WorkOrder> workOrders(int count, int from = 0)
{
    QList<WorkOrder> list;
    list.reserve(count);
    for (int i = from; i < from + count; ++i)
        list.append(workOrderNumber(i));
    return list;
}

Container &container()
{
    static Container c({appLocalizationsProvider.overrideWithValue(lookupAppLocalizations("ru"))});
    return c;
}

AsyncValue<PagedList<WorkOrder>> stateOf(const QList<WorkOrder> &rows)
{
    return AsyncValue<PagedList<WorkOrder>>::data({rows, true, false});
}

std::unique_ptr<PagedListView<WorkOrder>> makeList()
{
    auto noAction = []() -> QCoro::Task<> { co_return; };
    auto painter = std::make_unique<WorkOrderCard>();
    // Must come before the move below, which leaves painter null. The fixed time keeps the clock
    // of the machine out of the cards' context.
    painter->setContext(lookupAppLocalizations("ru"), QDateTime(QDate(2024, 4, 10), QTime(12, 0)));
    auto list = std::make_unique<PagedListView<WorkOrder>>(
        container(), std::move(painter), noAction, noAction, [] { return new QWidget; });
    list->resize(listSize);
    list->show();
    return list;
}

void buildProductionList(benchmark::State &state)
{
    // Made once outside the measuring call, so the state function need not generate 10,000 orders
    // itself.
    const auto rows = workOrders(orderCount);
    measureListBuild(state, listSize, makeList, [&] { return stateOf(rows); });
}

void scrollProductionList(benchmark::State &state)
{
    measureListScroll(state, listSize, makeList, [] { return stateOf(workOrders(orderCount)); });
}

void appendProductionPage(benchmark::State &state)
{
    const auto rows = workOrders(orderCount);
    // Holds the same 10,000 orders followed by numbers 10000 to 10019, so the two states differ
    // only at the end.
    const auto longer = rows + workOrders(20, orderCount);
    measureListAppend(
        state, listSize, makeList, [&] { return stateOf(rows); }, [&] { return stateOf(longer); });
}

BENCHMARK(buildProductionList)->Unit(benchmark::kMillisecond);
BENCHMARK(scrollProductionList)->Unit(benchmark::kMicrosecond);
BENCHMARK(appendProductionPage)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavrik

int main(int argc, char **argv)
{
    return tavrik::runScreenBenchmarks(argc, argv);
}
