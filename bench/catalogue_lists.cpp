// The hardware and materials lists with 10,000 rows each, offscreen, in the light theme: a new
// list state (the rows laid out and the first frame), one frame while scrolling, the next page
// of 20 arriving at the end.
#include "core/design/lists/paged_list_view.h"
#include "core/design/lists/paged_rows_view.h"
#include "core/design/theme/app_fonts.h"
#include "core/design/theme/theme_host.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/state.h"
#include "features/hardware/presentation/hardware_card.h"
#include "features/materials/presentation/material_card.h"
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

// Runs the same three measurements on two kinds of list through one set of templates, which take
// the row type, its painter and a function that makes row i. rowsOf() builds the rows, stateOf()
// wraps them as loaded data and makeList() gives a shown view; buildList(), scrollList() and
// appendPage() pass these on as callbacks to the measureList functions. The plain functions near
// the end fix the template arguments so that each case can be registered.
constexpr int rowCount = 10'000;
const QSize listSize(720, 800);

// The remainders vary which fields are filled, so neighbouring rows differ in content. Row 12 has
// no model, no overlay and no soft close, and is 462 mm long; row 7 has all three and is 457 mm
// long.
HardwareItem hardwareNumber(int i)
{
    HardwareItem item;
    item.id = QStringLiteral("HW-%1").arg(i);
    item.name = QStringLiteral("Clip top hinge %1").arg(i);
    item.hardwareType = allHardwareTypes()[i % allHardwareTypes().size()];
    item.brand = QStringLiteral("Blum");
    item.model = i % 3 ? QStringLiteral("71B3550") : QString();
    if (i % 2)
        item.overlay = HingeOverlay::full;
    item.cupDiameterMm = 35;
    item.cupDepthMm = 11.5;
    item.mountingSystem = MountingSystem::austrian;
    item.openingAngleDeg = 110;
    item.softClose = i % 4 != 0;
    item.lengthMm = 450 + i % 100;
    item.loadKg = 30.5;
    item.holeSpacingMm = 128;
    item.colour = QStringLiteral("Nickel");
    return item;
}

// Every third row is an edge and the others are boards, while sheet and edge sizes are set on both
// kinds. Row 9 is an edge with decor W1009 and 16 mm; row 10 is a board with W1010 and 18 mm.
MaterialItem materialNumber(int i)
{
    MaterialItem item;
    item.id = QStringLiteral("MAT-%1").arg(i);
    item.name = QStringLiteral("Premium White %1").arg(i);
    item.kind = i % 3 ? MaterialKind::board : MaterialKind::edge;
    item.manufacturer = QStringLiteral("Egger");
    item.decorCode = QStringLiteral("W%1").arg(1000 + i);
    item.thicknessMm = i % 2 ? 16 : 18;
    item.sheetWidthMm = 2800;
    item.sheetHeightMm = 2070;
    item.edgeWidthMm = 22;
    item.fitsThicknessMm = 18;
    item.colorFamily = QStringLiteral("white");
    return item;
}

// The row type follows from the function passed in. Indices run from the start up to, but not
// including, from + count.
template<typename Row> QList<Row> rowsOf(Row (*make)(int), int count, int from = 0)
{
    QList<Row> list;
    list.reserve(count);
    for (int i = from; i < from + count; ++i)
        list.append(make(i));
    return list;
}

// Built at the first call and shared by the lists of both kinds.
Container &container()
{
    static Container c({appLocalizationsProvider.overrideWithValue(lookupAppLocalizations("en"))});
    return c;
}

// Both flags are the same for every state made here, so two states differ only in their rows.
template<typename Row> AsyncValue<PagedList<Row>> stateOf(const QList<Row> &rows)
{
    return AsyncValue<PagedList<Row>>::data({rows, true, false});
}

template<typename Row, typename Card> std::unique_ptr<PagedListView<Row>> makeList()
{
    auto noAction = []() -> QCoro::Task<> { co_return; };
    auto painter = std::make_unique<Card>();
    // Set while the painter is still held here; the move below gives it to the view.
    painter->setLocalizations(lookupAppLocalizations("en"));
    auto list = std::make_unique<PagedListView<Row>>(container(), std::move(painter), noAction,
                                                     noAction, [] { return new QWidget; });
    list->resize(listSize);
    list->show();
    return list;
}

template<typename Row, typename Card> void buildList(benchmark::State &state, Row (*make)(int))
{
    // Made once, outside the callback, so that asking for the state does not generate 10,000 rows
    // again.
    const QList<Row> rows = rowsOf(make, rowCount);
    measureListBuild(state, listSize, makeList<Row, Card>, [&] { return stateOf(rows); });
}

template<typename Row, typename Card> void scrollList(benchmark::State &state, Row (*make)(int))
{
    measureListScroll(state, listSize, makeList<Row, Card>,
                      [&] { return stateOf(rowsOf(make, rowCount)); });
}

template<typename Row, typename Card> void appendPage(benchmark::State &state, Row (*make)(int))
{
    const QList<Row> rows = rowsOf(make, rowCount);
    // The operator makes a new list and leaves rows at 10,000. The 20 added have indices 10000 to
    // 10019, so their ids, such as HW-10000, repeat none of the earlier ones.
    const QList<Row> longer = rows + rowsOf(make, 20, rowCount);
    measureListAppend(
        state, listSize, makeList<Row, Card>, [&] { return stateOf(rows); },
        [&] { return stateOf(longer); });
}

// Registration needs a plain function taking only the state, so this and the five below each bind
// one row type, painter and row maker. The three must belong together: the maker has to return the
// row type the painter draws.
void buildHardwareList(benchmark::State &state)
{
    buildList<HardwareItem, HardwareCard>(state, &hardwareNumber);
}
void scrollHardwareList(benchmark::State &state)
{
    scrollList<HardwareItem, HardwareCard>(state, &hardwareNumber);
}
void appendHardwarePage(benchmark::State &state)
{
    appendPage<HardwareItem, HardwareCard>(state, &hardwareNumber);
}
void buildMaterialsList(benchmark::State &state)
{
    buildList<MaterialItem, MaterialCard>(state, &materialNumber);
}
void scrollMaterialsList(benchmark::State &state)
{
    scrollList<MaterialItem, MaterialCard>(state, &materialNumber);
}
void appendMaterialsPage(benchmark::State &state)
{
    appendPage<MaterialItem, MaterialCard>(state, &materialNumber);
}

BENCHMARK(buildHardwareList)->Unit(benchmark::kMillisecond);
// Scrolling is reported in microseconds here and for materials, the other cases in milliseconds: a
// 2 ms frame reads as 2000.
BENCHMARK(scrollHardwareList)->Unit(benchmark::kMicrosecond);
BENCHMARK(appendHardwarePage)->Unit(benchmark::kMillisecond);
BENCHMARK(buildMaterialsList)->Unit(benchmark::kMillisecond);
BENCHMARK(scrollMaterialsList)->Unit(benchmark::kMicrosecond);
BENCHMARK(appendMaterialsPage)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavrik

int main(int argc, char **argv)
{
    return tavrik::runScreenBenchmarks(argc, argv);
}
