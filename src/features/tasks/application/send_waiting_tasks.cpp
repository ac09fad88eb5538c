#include "features/tasks/application/send_waiting_tasks.h"

#include "core/state/state.h"
#include "features/tasks/application/tasks_controller.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace tavrik {

namespace {

QCoro::Task<> sendAndSignal(QPointer<TasksController> controller, std::chrono::milliseconds limit,
                            std::shared_ptr<bool> ended, QPointer<QEventLoop> loop)
{
    if (controller) {
        auto sending = controller->sendEverythingNow(limit);
        co_await std::move(sending);
    }
    *ended = true;
    if (loop)
        loop->quit();
}

} // namespace

void sendWaitingTasks(Container &container, std::chrono::milliseconds limit)
{
    if (!container.exists(tasksControllerProvider))
        return;
    QPointer<TasksController> controller(&container.notifier(tasksControllerProvider));
    QEventLoop loop;
    auto ended = std::make_shared<bool>(false);
    sendAndSignal(controller, limit, ended, &loop);
    if (*ended)
        return;
    // The sending ends by itself within the limit; this only guards against a stuck loop.
    QTimer::singleShot(limit + std::chrono::milliseconds(500), &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace tavrik
