// The stock list with 10,000 items, offscreen, in the light theme: a new list state (the rows
// laid out and the first frame), one frame while scrolling, the next page of 20 arriving at the
// end, and a card opening in place with its balances. Each step builds the rows the way the
// screen does, from the items and the opened cards.
#include "core/design/lists/paged_list_view.h"
#include "core/design/lists/paged_rows_view.h"
#include "core/design/theme/app_fonts.h"
#include "core/design/theme/theme_host.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/state.h"
#include "features/warehouse/presentation/stock_item_card.h"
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

constexpr int itemCount = 10'000;
const QSize listSize(700, 800);
using Opened = QHash<QString, StockBalancesLook>;

StockItem itemNumber(int i)
{
    StockItem item;
    item.code = QStringLiteral("ЛДСП-%1").arg(i, 5, 10, QLatin1Char('0'));
    item.name = i % 5
                    ? QStringLiteral("ЛДСП Egger %1 мм, белый премиум, шагрень").arg(i % 3 * 6 + 10)
                    : item.code;
    item.uom = i % 4 ? std::optional(QStringLiteral("Лист")) : std::nullopt;
    return item;
}

QList<StockItem> items(int count, int from = 0)
{
    QList<StockItem> list;
    list.reserve(count);
    for (int i = from; i < from + count; ++i)
        list.append(itemNumber(i));
    return list;
}

StockBalancesLook balances()
{
    StockBalancesLook look;
    look.phase = StockBalancesLook::Phase::loaded;
    look.balances = {{"Склад материалов", 42, 12, 30},
                     {"Цех 2 - T", 5, 5, 0},
                     {"Склад готовой продукции", 0, 0, -4}};
    return look;
}

Container &container()
{
    static Container c({appLocalizationsProvider.overrideWithValue(lookupAppLocalizations("ru"))});
    return c;
}

AsyncValue<PagedList<StockItemRow>> stateOf(const QList<StockItem> &list, const Opened &opened = {})
{
    return AsyncValue<PagedList<StockItemRow>>::data(
        {stockItemRows(list, true, opened), true, false});
}

std::unique_ptr<PagedListView<StockItemRow>> makeList()
{
    auto noAction = []() -> QCoro::Task<> { co_return; };
    auto painter = std::make_unique<StockItemCard>();
    painter->setContext(lookupAppLocalizations("ru"));
    auto list = std::make_unique<PagedListView<StockItemRow>>(
        container(), std::move(painter), noAction, noAction, [] { return new QWidget; });
    list->resize(listSize);
    list->show();
    return list;
}

void buildWarehouseList(benchmark::State &state)
{
    const auto rows = items(itemCount);
    measureListBuild(state, listSize, makeList, [&] { return stateOf(rows); });
}

void scrollWarehouseList(benchmark::State &state)
{
    measureListScroll(state, listSize, makeList, [] { return stateOf(items(itemCount)); });
}

void appendWarehousePage(benchmark::State &state)
{
    const auto rows = items(itemCount);
    const auto longer = rows + items(20, itemCount);
    measureListAppend(
        state, listSize, makeList, [&] { return stateOf(rows); }, [&] { return stateOf(longer); });
}

// A card in the middle of the list opens with its balances: the rows built again, the changed
// row measured, the list laid out and drawn.
void expandWarehouseCard(benchmark::State &state)
{
    const QList<StockItem> list = items(itemCount);
    const int row = itemCount / 2;
    const Opened opened{{list.at(row).code, balances()}};
    auto view = makeList();
    view->setState(stateOf(list));
    view->rowsView()->scrollTo(view->rowsView()->model()->index(row, 0));
    settle();
    QImage frame(listSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view->setState(stateOf(list, opened));
        drawFrame(*view, frame);
        benchmark::DoNotOptimize(frame.bits());
        state.PauseTiming();
        view->setState(stateOf(list));
        state.ResumeTiming();
    }
}

BENCHMARK(buildWarehouseList)->Unit(benchmark::kMillisecond);
BENCHMARK(scrollWarehouseList)->Unit(benchmark::kMicrosecond);
BENCHMARK(appendWarehousePage)->Unit(benchmark::kMillisecond);
BENCHMARK(expandWarehouseCard)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavrik

int main(int argc, char **argv)
{
    return tavrik::runScreenBenchmarks(argc, argv);
}
