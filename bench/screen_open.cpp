// Each screen's first show in the running window: the CPU from handing its location over until
// its entrance has played (the longest stagger and the entrance itself), with motion and under
// reduced motion. Both include the screen's own build and its data; what lies between them is
// what the entrance costs. Before each open the window goes back to its dashboard, so the
// screen's page is new every time. Beside the CPU, the paint passes and the painted area of each
// open: the entrance's frames in counts the machine's load does not change.
#include "core/design/motion/motion_formulas.h"
#include "core/design/motion/motion_settings.h"
#include "core/design/theme/design_tokens.h"

#include "running_window.h"

#include <QApplication>
#include <QPaintEvent>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace tavrik {
namespace {

constexpr int opensPerScreen = 5;

// What the window paints while it is watched: its paint passes (one a frame) and the area of
// the paint events its widgets receive, each widget's own (a widget and its parent painting the
// same place count twice). Counts the machine's load does not change.
class PaintCount : public QObject
{
public:
    PaintCount() { qApp->installEventFilter(this); }
    ~PaintCount() override { qApp->removeEventFilter(this); }

    long long frames = 0;
    long long area = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType())
            return false;
        if (event->type() == QEvent::UpdateRequest && static_cast<QWidget *>(watched)->isWindow())
            ++frames;
        if (event->type() == QEvent::Paint)
            for (const QRect &rect : static_cast<QPaintEvent *>(event)->region())
                area += qint64(rect.width()) * rect.height();
        return false;
    }
};

struct Open
{
    double cpuMs = -1.0;
    double frames = 0.0;
    double areaPx = 0.0;
};

// Every branch back on its root page, the dashboard on screen: no page of the location is left.
void leaveForTheDashboard(RunningWindow &app)
{
    for (int branch = Router::branchCount - 1; branch >= 0; --branch)
        app.router().go(app.router().branchRootPath(branch));
    app.router().go(QStringLiteral("/dashboard"));
}

// Opens the location on a new page and lets its entrance play; counts what it paints if asked.
bool openOnce(RunningWindow &app, const QString &location, int entranceMs, double *cpuMs,
              Open *counted = nullptr)
{
    leaveForTheDashboard(app);
    runFor(entranceMs);
    std::unique_ptr<PaintCount> painted(counted ? new PaintCount : nullptr);
    const double before = bench::cpuMs();
    app.running.locations->open(location);
    if (!test::waitUntil([&] { return app.showing(location); }, 20000))
        return false;
    runFor(entranceMs);
    *cpuMs = bench::cpuMs() - before;
    if (counted) {
        counted->frames = double(painted->frames);
        counted->areaPx = double(painted->area);
    }
    return true;
}

// The median CPU of opening the location, each open on a new page; then the paint passes and
// painted area of one more open, counted apart so that the counting costs the timed opens
// nothing.
Open openOf(RunningWindow &app, const QString &location, int entranceMs)
{
    std::vector<double> cpu(opensPerScreen);
    for (double &ms : cpu)
        if (!openOnce(app, location, entranceMs, &ms))
            return {};
    Open open;
    double countedMs = 0.0;
    if (!openOnce(app, location, entranceMs, &countedMs, &open))
        return {};
    open.cpuMs = medianOf(cpu);
    return open;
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
        std::vector<double> moving, still, entrance, entranceFrames, entranceArea;
        for (const QString &location : handedLocations()) {
            MotionSettings::instance().setSource([] { return false; });
            const Open withMotion = openOf(app, location, entranceMs);
            MotionSettings::instance().setSource([] { return true; });
            const Open reduced = openOf(app, location, entranceMs);
            if (withMotion.cpuMs < 0 || reduced.cpuMs < 0) {
                state.SkipWithError(("not shown: " + location).toStdString().c_str());
                return;
            }
            std::fprintf(stderr,
                         "%-28s %7.1f ms %4.0f frames %10.0f px  reduced motion %7.1f ms %4.0f "
                         "frames %10.0f px\n",
                         qPrintable(location), withMotion.cpuMs, withMotion.frames,
                         withMotion.areaPx, reduced.cpuMs, reduced.frames, reduced.areaPx);
            moving.push_back(withMotion.cpuMs);
            still.push_back(reduced.cpuMs);
            entrance.push_back(withMotion.cpuMs - reduced.cpuMs);
            entranceFrames.push_back(withMotion.frames - reduced.frames);
            entranceArea.push_back(withMotion.areaPx - reduced.areaPx);
        }
        MotionSettings::instance().setSource({});
        state.counters["median_open_cpu_ms"] = medianOf(moving);
        state.counters["median_open_reduced_motion_cpu_ms"] = medianOf(still);
        state.counters["median_entrance_cpu_ms"] = medianOf(entrance);
        state.counters["median_entrance_frames"] = medianOf(entranceFrames);
        state.counters["median_entrance_painted_px"] = medianOf(entranceArea);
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
