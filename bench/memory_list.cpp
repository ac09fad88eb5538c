// The assistant memory screen with 500 facts (half about the company, half about the user),
// offscreen, in the light theme, animations off (the first frame shows its rows at once):
// building the screen up to its first frame (every row measured), one frame while scrolling,
// and the screen after one fact was confirmed up to its next frame. Goal: one 16 ms frame.
#include "core/design/lists/paged_rows_view.h"
#include "core/design/motion/motion_settings.h"
#include "core/design/theme/app_fonts.h"
#include "core/design/theme/theme_host.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/state.h"
#include "features/memory/application/memory_controller.h"
#include "features/memory/presentation/memory_screen.h"
#include "frames.h"
#include "l10n/lookup_app_localizations.h"
#include "screen_bench_main.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <benchmark/benchmark.h>

namespace tavrik {
namespace {

constexpr int factCount = 500;
const QSize windowSize(720, 800);

QList<MemoryFact> facts()
{
    QList<MemoryFact> list;
    list.reserve(factCount);
    for (int i = 0; i < factCount; ++i) {
        MemoryFact fact;
        fact.name = QStringLiteral("mem-%1").arg(i);
        fact.text = QStringLiteral("Orders of kitchen fronts number %1 go through the second CNC "
                                   "line and are checked before edge banding")
                        .arg(i);
        fact.scope = i % 2 ? MemoryScope::user : MemoryScope::company;
        fact.sourceLabel = QStringLiteral("Telegram conversation");
        fact.confirmed = i % 3 == 0;
        list.append(fact);
    }
    return list;
}

// The list without a server.
class LoadedMemory : public MemoryController
{
public:
    QCoro::Task<QList<MemoryFact>> build(Ref) override { co_return facts(); }
};

Container &container()
{
    static Container c({
        appLocalizationsProvider.overrideWithValue(lookupAppLocalizations("en")),
        memoryControllerProvider.overrideWith([] { return std::make_unique<LoadedMemory>(); }),
    });
    return c;
}

std::unique_ptr<MemoryScreen> showScreen()
{
    auto screen = std::make_unique<MemoryScreen>(container());
    screen->resize(windowSize);
    screen->show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    screen->list()->rowsView()->doItemsLayout();
    return screen;
}

void buildMemory(benchmark::State &state)
{
    QImage frame(windowSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto screen = showScreen();
        drawFrame(*screen, frame);
        benchmark::DoNotOptimize(frame.bits());
        state.PauseTiming();
        screen.reset();
        settle();
        state.ResumeTiming();
    }
}

void scrollMemory(benchmark::State &state)
{
    auto screen = showScreen();
    settle();
    QScrollBar &bar = *screen->list()->rowsView()->verticalScrollBar();
    QImage frame(windowSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        bar.setValue(bar.value() + 120 > bar.maximum() ? 0 : bar.value() + 120);
        drawFrame(*screen, frame);
        benchmark::DoNotOptimize(frame.bits());
    }
    state.SetLabel(QStringLiteral("%1 px of rows").arg(bar.maximum()).toStdString());
}

// The controller's list with one fact turned (as after a confirm), shown and drawn.
void confirmOne(benchmark::State &state)
{
    auto screen = showScreen();
    settle();
    MemoryController &controller = container().notifier(memoryControllerProvider);
    const QList<MemoryFact> before = facts();
    QImage frame(windowSize, QImage::Format_ARGB32_Premultiplied);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QList<MemoryFact> after = before;
        MemoryFact &changed = after[(round++ * 37) % factCount];
        changed.confirmed = !changed.confirmed;
        state.ResumeTiming();
        controller.setState(AsyncValue<QList<MemoryFact>>::data(std::move(after)));
        QCoreApplication::processEvents();
        drawFrame(*screen, frame);
        benchmark::DoNotOptimize(frame.bits());
        state.PauseTiming();
        controller.setState(AsyncValue<QList<MemoryFact>>::data(before));
        settle();
        state.ResumeTiming();
    }
}

BENCHMARK(buildMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(scrollMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(confirmOne)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavrik

int main(int argc, char **argv)
{
    return tavrik::runScreenBenchmarks(argc, argv);
}
