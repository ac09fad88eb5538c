// Locations handed to the running window, as later starts of the application hand them over:
// 29 locations, ten rounds, each waited for until its page is on screen. The window should hold
// what one round leaves and no more: its memory after round 10 against round 1, and the CPU of
// a round. Run with every location, and with pages pushed over the shell only: a branch's own
// screen opened in between leaves its branch with that one page, and a screen that replaces the
// shell clears every stack, either of which hides piling. Then
// /items handed over 60 times and Esc pressed 25 times: what is left on screen.
#include "running_window.h"
#include "support/heap_in_use.h"

#include <QApplication>
#include <QKeyEvent>

#include <cstdio>

#include <benchmark/benchmark.h>

namespace tavrik {
namespace {

constexpr int rounds = 10;

// Handed over as an event, as a later start's message reaches the window: a page the hand-over
// drops is deleted on the next turn of the loop. Opened from here, outside any event loop, the
// dropped pages would wait for the round's end, and a round's worth of them would be measured.
bool handOver(RunningWindow &app, const QString &location)
{
    QTimer::singleShot(0, app.running.window.get(),
                       [&app, location] { app.running.locations->open(location); });
    return test::waitUntil([&] { return app.showing(location); }, 20000);
}

// Pages that stand over the shell when handed over: in branches and over the whole window.
const QStringList &pushedPages()
{
    static const QStringList pages{
        "/sales/lead/L-1", "/sales/deal/D-1", "/dashboard/approvals", "/dashboard/notifications",
        "/orders/SO-0001", "/settings",       "/settings/memory",     "/items"};
    return pages;
}

void handOverRounds(benchmark::State &state)
{
    const QStringList &locations = state.range(0) == 1 ? handedLocations() : pushedPages();
    for (auto _ : state) {
        RunningWindow app;
        if (!test::waitUntil([&] { return app.router().hasShell(); })) {
            state.SkipWithError("the shell did not show");
            return;
        }
        std::vector<double> resident, heap, cpu;
        for (int round = 0; round < rounds; ++round) {
            const double before = bench::cpuMs();
            for (const QString &location : locations) {
                if (!handOver(app, location)) {
                    state.SkipWithError(("not shown: " + location).toStdString().c_str());
                    return;
                }
            }
            runFor(100);
            cpu.push_back(bench::cpuMs() - before);
            app.harness.site.clearRequests();
            resident.push_back(residentMiB());
            heap.push_back(double(test::heapInUse()) / (1024.0 * 1024.0));
            std::fprintf(
                stderr,
                "round %2d: %6.1f MiB (%5.1f MiB heap in use), %6.0f ms of CPU, %zu pages\n",
                round + 1, resident.back(), heap.back(), cpu.back(), app.pageCount());
        }
        state.counters["rss_round1_MiB"] = resident.front();
        state.counters["rss_round10_MiB"] = resident.back();
        state.counters["rss_growth_pct"] = 100.0 * (resident.back() / resident.front() - 1.0);
        state.counters["heap_round1_MiB"] = heap.front();
        state.counters["heap_round10_MiB"] = heap.back();
        state.counters["cpu_round1_ms"] = cpu.front();
        state.counters["cpu_round10_ms"] = cpu.back();
        state.counters["pages_on_stacks"] = double(app.pageCount());
    }
}

void handOverOnePlaceThenEscape(benchmark::State &state)
{
    for (auto _ : state) {
        RunningWindow app;
        if (!test::waitUntil([&] { return app.router().hasShell(); })) {
            state.SkipWithError("the shell did not show");
            return;
        }
        for (int handed = 0; handed < 60; ++handed) {
            if (!handOver(app, QStringLiteral("/items"))) {
                state.SkipWithError("/items not shown");
                return;
            }
        }
        for (int press = 0; press < 25; ++press) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(app.running.window.get(), &escape);
            QCoreApplication::processEvents();
        }
        state.counters["items_left_on_screen"] =
            app.router().currentLocation().path == QStringLiteral("/items") ? 1 : 0;
        state.counters["pages_on_stacks"] = double(app.pageCount());
    }
}

BENCHMARK(handOverRounds)
    ->ArgName("all_29_locations")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(handOverOnePlaceThenEscape)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace tavrik

int main(int argc, char **argv)
{
    return tavrik::runRunningWindowBenchmarks(argc, argv);
}
