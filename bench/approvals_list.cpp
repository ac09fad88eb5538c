// The approvals list with 2,000 pending actions carrying previews, offscreen in the light theme:
// a new list state (the rows in and near the view measured, the first frame), one frame of
// scrolling, the next page appended, and a decided row removed (no other row measured again).
// Goal: one 16 ms frame.
#include "core/design/lists/paged_list_view.h"
#include "core/design/lists/paged_rows_view.h"
#include "core/design/theme/app_fonts.h"
#include "core/design/theme/theme_host.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/state.h"
#include "features/approvals/presentation/approval_row_painter.h"
#include "frames.h"
#include "l10n/display_formats.h"
#include "l10n/lookup_app_localizations.h"
#include "screen_bench_main.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <benchmark/benchmark.h>

namespace tavrik {
namespace {

// Times four operations on one list widget, each ending in a frame painted into an image that is
// reused between passes. Rows come from action() through actions(), and makeList() puts a painter
// that counts its height() calls into a view over the shared container(). Clean-up and restoring
// sit between PauseTiming() and ResumeTiming(); scrolling needs neither. A painter pointer
// obtained from makeList() must be read before its list is destroyed.
constexpr int rowCount = 2'000;
const QSize windowSize(720, 800);
const QDateTime now(QDate(2026, 5, 5), QTime(12, 0));

PendingAction action(int i)
{
    PendingAction a;
    a.name = QStringLiteral("PA-%1").arg(i);
    a.agentSkill = QStringLiteral("Create a sales order for the oak dining set %1").arg(i);
    a.entityType = QStringLiteral("Customer");
    a.entityName = QStringLiteral("Acme Furniture Trading LLP");
    // Multiples of 3 expired an hour before now and the others expire i hours after it, so expired
    // and open rows are mixed. Row 3 gets 11:00 and row 4 gets 16:00 of the same day.
    a.expiry = now.addSecs(i % 3 == 0 ? -3600 : 3600 * i);
    a.preview = ActionPreview{QStringLiteral("New order"),
                              {{QStringLiteral("Customer"), QStringLiteral("Acme Furniture")},
                               {QStringLiteral("Items"), QStringLiteral("Oak table, 6 chairs")},
                               {QStringLiteral("Total"), QStringLiteral("1 250 000 ₸")}}};
    return a;
}

// Runs from the first index up to, but not including, from + count: actions(rowCount, 20) gives
// PA-2000 to PA-2019 and repeats no name of actions(0, rowCount).
QList<PendingAction> actions(int from, int count)
{
    QList<PendingAction> list;
    list.reserve(count);
    for (int i = from; i < from + count; ++i)
        list.append(action(i));
    return list;
}

// Counts the rows measured, to show that a removal measures none of the others.
class CountingPainter : public ApprovalRowPainter
{
public:
    using ApprovalRowPainter::ApprovalRowPainter;
    int height(const PendingAction &row, int width) const override
    {
        ++measured;
        return ApprovalRowPainter::height(row, width);
    }
    // Mutable because height() is const. It counts calls, so a row measured twice counts twice,
    // and it is never set back: one step's share has to be taken as a difference.
    mutable int measured = 0;
};

// Built at the first call and kept until the process ends, so the lists of all four benchmarks
// share it.
Container &container()
{
    static Container c({appLocalizationsProvider.overrideWithValue(lookupAppLocalizations("en"))});
    return c;
}

std::unique_ptr<PagedListView<PendingAction>> makeList(CountingPainter **painter = nullptr)
{
    ApprovalRowPainter::Context context;
    context.l10n = lookupAppLocalizations("en");
    context.formats = lookupDisplayFormats("en");
    // The same instant action() counts from, so which rows have expired does not depend on the day
    // of the run.
    context.clock = [] { return now; };
    context.isBusy = [](const QString &name) { return name == QStringLiteral("PA-1"); };
    auto owned = std::make_unique<CountingPainter>(context);
    // Taken before the move below, which hands the painter to the view and leaves owned empty.
    if (painter)
        *painter = owned.get();
    // The co_return makes this lambda a coroutine. It finishes without waiting for anything, so it
    // can serve as both callbacks.
    auto noAction = []() -> QCoro::Task<> { co_return; };
    auto list = std::make_unique<PagedListView<PendingAction>>(
        container(), std::move(owned), noAction, noAction, [] { return new QWidget; });
    list->resize(windowSize);
    list->show();
    return list;
}

using Rows = AsyncValue<PagedList<PendingAction>>;

void buildList(benchmark::State &state)
{
    const QList<PendingAction> rows = actions(0, rowCount);
    QImage frame(windowSize, QImage::Format_ARGB32_Premultiplied);
    int measured = 0;
    for (auto _ : state) {
        CountingPainter *painter = nullptr;
        auto list = makeList(&painter);
        list->setState(Rows::data({rows, true, false}));
        drawFrame(*list, frame);
        benchmark::DoNotOptimize(frame.bits());
        state.PauseTiming();
        // Read before reset() destroys the list that holds the painter. Each pass has a new
        // painter, so the counter reports the last build alone and not a sum.
        measured = painter->measured;
        list.reset();
        settle();
        state.ResumeTiming();
    }
    state.counters["rows_measured"] = measured;
}

void scrollFrame(benchmark::State &state)
{
    auto list = makeList();
    list->setState(Rows::data({actions(0, rowCount), true, false}));
    settle();
    QScrollBar &bar = *list->rowsView()->verticalScrollBar();
    QImage frame(windowSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Goes back to the top when a whole step no longer fits: with a maximum of 1000, 840 moves
        // to 960, and 960 moves to 0 because 1080 is past the end.
        bar.setValue(bar.value() + 120 > bar.maximum() ? 0 : bar.value() + 120);
        drawFrame(*list, frame);
        benchmark::DoNotOptimize(frame.bits());
    }
}

// The next 20 appended to 2,000 and the frame drawn; set back outside the timing.
void nextPage(benchmark::State &state)
{
    const QList<PendingAction> first = actions(0, rowCount);
    QList<PendingAction> longer = first;
    // The append detaches longer from the data it shared with first, so first keeps 2,000 rows
    // while longer has 2,020.
    longer.append(actions(rowCount, 20));
    auto list = makeList();
    list->setState(Rows::data({first, true, false}));
    settle();
    QImage frame(windowSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        list->setState(Rows::data({longer, true, false}));
        drawFrame(*list, frame);
        benchmark::DoNotOptimize(frame.bits());
        state.PauseTiming();
        // Without this the second pass would put 2,020 rows over the same 2,020, and no page would
        // arrive.
        list->setState(Rows::data({first, true, false}));
        settle();
        state.ResumeTiming();
    }
}

// A decided row removed from the middle of 2,000 and the frame drawn; the row comes back
// outside the timing. Counts the rows measured by the removal (the goal is none).
void removeDecidedRow(benchmark::State &state)
{
    const QList<PendingAction> all = actions(0, rowCount);
    QList<PendingAction> without = all;
    // Index 2 is the third row, PA-2, so the rows from PA-3 on each move up one place.
    without.removeAt(2);
    CountingPainter *painter = nullptr;
    auto list = makeList(&painter);
    list->setState(Rows::data({all, true, false}));
    settle();
    QImage frame(windowSize, QImage::Format_ARGB32_Premultiplied);
    int measured = 0;
    for (auto _ : state) {
        // Taken anew in each pass, because the painter's count also holds the first layout and
        // whatever was measured when the row came back. A count of 40 here and 40 after the frame
        // gives 0.
        const int before = painter->measured;
        list->setState(Rows::data({without, true, false}));
        drawFrame(*list, frame);
        benchmark::DoNotOptimize(frame.bits());
        measured = painter->measured - before;
        state.PauseTiming();
        list->setState(Rows::data({all, true, false}));
        settle();
        state.ResumeTiming();
    }
    state.counters["rows_measured"] = measured;
}

BENCHMARK(buildList)->Unit(benchmark::kMillisecond);
BENCHMARK(scrollFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(nextPage)->Unit(benchmark::kMillisecond);
BENCHMARK(removeDecidedRow)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavrik

int main(int argc, char **argv)
{
    return tavrik::runScreenBenchmarks(argc, argv);
}
