// The tasks screen offscreen, in the light theme: 50 open tasks arriving (grouped, a painted row
// made for each, laid out and drawn), and one completion (the task taken out of the list, the
// groups made again, its row removed while the other 49 stay, and the frame). Goal: one 16 ms
// frame.
#include "core/design/theme/app_fonts.h"
#include "core/design/theme/theme_host.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/state.h"
#include "core/time/clock_provider.h"
#include "features/tasks/application/completion_timers.h"
#include "features/tasks/application/task_providers.h"
#include "features/tasks/application/tasks_controller.h"
#include "features/tasks/presentation/tasks_screen.h"
#include "frames.h"
#include "l10n/lookup_app_localizations.h"
#include "screen_bench_main.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace tavrik {
namespace {

constexpr int taskCount = 50;
const QSize windowSize(700, 900);
const QDateTime now(QDate(2024, 3, 12), QTime(10, 0));

// Stands in for the controller: its list is set by the benchmark, nothing is fetched.
class FixedTasks : public TasksController
{
public:
    QCoro::Task<QList<WorkTask>> build(Ref) override { co_return {}; }
    void show(QList<WorkTask> tasks) { setState(AsyncValue<QList<WorkTask>>::data(tasks)); }
};

class NoTimer : public CompletionTimer
{
};

QList<WorkTask> tasks()
{
    QList<WorkTask> list;
    for (int i = 0; i < taskCount; ++i) {
        WorkTask task;
        task.id = 1000 + i;
        task.title = i % 5 ? QStringLiteral("Measure the kitchen at Abay avenue %1").arg(i)
                           : QStringLiteral("Cut the panels of order SO-2024-%1 and hand them "
                                            "over to edge banding before the end of the shift")
                                 .arg(i);
        task.priority = i % 7 == 0 ? TaskPriority::high : TaskPriority::medium;
        task.dueDate = LooseDate{now.addSecs((i - 10) * 3600 * 5), i % 3 == 0};
        if (i % 4)
            task.assignedTo =
                i % 8 ? QStringLiteral("dana@tavrik.kz") : QStringLiteral("aigerim@tavrik.kz");
        if (i % 6 == 0)
            task.referenceDoctype = QStringLiteral("Work Order");
        list.append(task);
    }
    return list;
}

std::unique_ptr<Container> makeContainer()
{
    return std::make_unique<Container>(std::vector<Override>{
        appLocalizationsProvider.overrideWithValue(lookupAppLocalizations("en")),
        clockProvider.overrideWithValue(Clock([] { return now; })),
        completionTimersProvider.overrideWithValue(
            CompletionTimers([](std::chrono::milliseconds, std::function<void()>) {
                return std::unique_ptr<CompletionTimer>(std::make_unique<NoTimer>());
            })),
        taskUserProvider.overrideWithValue(
            std::optional<QString>(QStringLiteral("dana@tavrik.kz"))),
        tasksControllerProvider.overrideWith(
            [] { return std::unique_ptr<TasksController>(std::make_unique<FixedTasks>()); })});
}

// 50 tasks arrive at an open screen: grouped, 50 rows made and laid out, the first frame.
void buildTaskList(benchmark::State &state)
{
    const QList<WorkTask> list = tasks();
    QImage frame(windowSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        state.PauseTiming();
        auto container = makeContainer();
        auto &controller = static_cast<FixedTasks &>(container->notifier(tasksControllerProvider));
        auto screen = std::make_unique<TasksScreen>(*container);
        screen->resize(windowSize);
        screen->show();
        settle(3);
        state.ResumeTiming();
        controller.show(list);
        settle(3);
        drawFrame(*screen, frame);
        benchmark::DoNotOptimize(frame.bits());
        state.PauseTiming();
        screen.reset();
        container.reset();
        settle(3);
        state.ResumeTiming();
    }
}

// One completion: the task leaves the list, the groups are made again, its row goes and the
// other 49 stay, the frame is drawn.
void completeOneTask(benchmark::State &state)
{
    const QList<WorkTask> list = tasks();
    auto container = makeContainer();
    auto &controller = static_cast<FixedTasks &>(container->notifier(tasksControllerProvider));
    auto screen = std::make_unique<TasksScreen>(*container);
    screen->resize(windowSize);
    screen->show();
    QImage frame(windowSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        state.PauseTiming();
        controller.show(list);
        settle(3);
        state.ResumeTiming();
        controller.completeLater(list[20]);
        settle(3);
        drawFrame(*screen, frame);
        benchmark::DoNotOptimize(frame.bits());
        state.PauseTiming();
        controller.undoComplete(list[20]);
        state.ResumeTiming();
    }
}

BENCHMARK(buildTaskList)->Unit(benchmark::kMillisecond);
BENCHMARK(completeOneTask)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavrik

int main(int argc, char **argv)
{
    return tavrik::runScreenBenchmarks(argc, argv);
}
