// Each screen's first show in the running window: the CPU from handing its location over until
// its entrance has played (the longest stagger and the entrance itself), with motion and under
// reduced motion. Both include the screen's own build and its data; what lies between them is
// what the entrance costs. Before each open the window goes back to its dashboard, so the
// screen's page is new every time.
#include "core/design/motion/motion_formulas.h"
#include "core/design/motion/motion_settings.h"
#include "core/design/theme/design_tokens.h"

#include "running_window.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace tavrik {
namespace {

constexpr int opensPerScreen = 5;

// Every branch back on its root page, the dashboard on screen: no page of the location is left.
void leaveForTheDashboard(RunningWindow &app)
{
    for (int branch = Router::branchCount - 1; branch >= 0; --branch)
        app.router().go(app.router().branchRootPath(branch));
    app.router().go(QStringLiteral("/dashboard"));
}

// The median CPU of opening the location, each open on a new page.
double openCpuMs(RunningWindow &app, const QString &location, int entranceMs)
{
    std::vector<double> opens;
    for (int open = 0; open < opensPerScreen; ++open) {
        leaveForTheDashboard(app);
        runFor(entranceMs);
        const double before = bench::cpuMs();
        app.running.locations->open(location);
        if (!test::waitUntil([&] { return app.showing(location); }, 20000))
            return -1.0;
        runFor(entranceMs);
        opens.push_back(bench::cpuMs() - before);
    }
    return medianOf(opens);
}

void firstShowOfEachScreen(benchmark::State &state)
{
    const int entranceMs =
        int(motion::entranceDelay(6).count() + tokens::entranceDuration.count()) + 50;
    for (auto _ : state) {
        RunningWindow app;
        if (!test::waitUntil([&] { return app.router().hasShell(); })) {
            state.SkipWithError("the shell did not show");
            return;
        }
        std::vector<double> moving, still, entrance;
        for (const QString &location : handedLocations()) {
            MotionSettings::instance().setSource([] { return false; });
            const double withMotion = openCpuMs(app, location, entranceMs);
            MotionSettings::instance().setSource([] { return true; });
            const double reduced = openCpuMs(app, location, entranceMs);
            if (withMotion < 0 || reduced < 0) {
                state.SkipWithError(("not shown: " + location).toStdString().c_str());
                return;
            }
            std::fprintf(stderr, "%-28s %7.1f ms  reduced motion %7.1f ms\n", qPrintable(location),
                         withMotion, reduced);
            moving.push_back(withMotion);
            still.push_back(reduced);
            entrance.push_back(withMotion - reduced);
        }
        MotionSettings::instance().setSource({});
        state.counters["median_open_cpu_ms"] = medianOf(moving);
        state.counters["median_open_reduced_motion_cpu_ms"] = medianOf(still);
        state.counters["median_entrance_cpu_ms"] = medianOf(entrance);
        state.counters["max_open_cpu_ms"] = *std::max_element(moving.begin(), moving.end());
    }
}

BENCHMARK(firstShowOfEachScreen)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace tavrik

int main(int argc, char **argv)
{
    return tavrik::runRunningWindowBenchmarks(argc, argv);
}
