// Locations handed to the running window, as later starts of the application hand them over:
// 29 locations, ten rounds, each waited for until its page is on screen. The window should hold
// what one round leaves and no more: its memory after round 10 against round 1, and the CPU of
// a round. Run with every location, and with only those that are no branch's own screen: a
// branch's screen opened in between leaves its branch with that one page, which hides piling. Then
// /items handed over 60 times and Esc pressed 25 times: what is left on screen.
#include "running_window.h"

#include <QApplication>
#include <QKeyEvent>

#include <cstdio>

#include <benchmark/benchmark.h>

namespace tavrik {
namespace {

constexpr int rounds = 10;

bool handOver(RunningWindow &app, const QString &location)
{
    app.running.locations->open(location);
    return test::waitUntil([&] { return app.showing(location); }, 20000);
}

bool isBranchRoot(RunningWindow &app, const QString &location)
{
    for (int branch = 0; branch < Router::branchCount; ++branch)
        if (app.router().branchRootPath(branch) == location)
            return true;
    return false;
}

void handOverRounds(benchmark::State &state)
{
    const bool withBranchRoots = state.range(0) == 1;
    for (auto _ : state) {
        RunningWindow app;
        if (!test::waitUntil([&] { return app.router().hasShell(); })) {
            state.SkipWithError("the shell did not show");
            return;
        }
        std::vector<double> resident, cpu;
        for (int round = 0; round < rounds; ++round) {
            const double before = processCpuMs();
            for (const QString &location : handedLocations()) {
                if (!withBranchRoots && isBranchRoot(app, location))
                    continue;
                if (!handOver(app, location)) {
                    state.SkipWithError(("not shown: " + location).toStdString().c_str());
                    return;
                }
            }
            runFor(100);
            cpu.push_back(processCpuMs() - before);
            app.harness.site.clearRequests();
            resident.push_back(residentMiB());
            std::fprintf(stderr, "round %2d: %6.1f MiB, %6.0f ms of CPU, %zu pages\n", round + 1,
                         resident.back(), cpu.back(), app.pageCount());
        }
        state.counters["rss_round1_MiB"] = resident.front();
        state.counters["rss_round10_MiB"] = resident.back();
        state.counters["rss_growth_pct"] = 100.0 * (resident.back() / resident.front() - 1.0);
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
    ->ArgName("with_branch_roots")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(handOverOnePlaceThenEscape)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace tavrik

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
