#include "features/tasks/application/send_waiting_tasks.h"

#include "core/auth/waiting_writes.h"
#include "core/state/state.h"
#include "features/tasks/application/tasks_controller.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace tavrik {

namespace {

QCoro::Task<> sendAndSignal(QPointer<Container> container, std::chrono::milliseconds limit,
                            std::shared_ptr<bool> ended, QPointer<QEventLoop> loop)
{
    if (container) {
        auto sending = sendWaitingTasksNow(*container, limit);
        co_await std::move(sending);
    }
    *ended = true;
    if (loop)
        loop->quit();
}

class WaitingTaskCompletions : public WaitingWrites
{
public:
    explicit WaitingTaskCompletions(Container &container)
        : m_container(&container)
    {
    }

    QCoro::Task<> sendNow(std::chrono::milliseconds limit) override
    {
        if (!m_container)
            co_return;
        auto sending = sendWaitingTasksNow(*m_container, limit);
        co_await std::move(sending);
    }

private:
    QPointer<Container> m_container;
};

} // namespace

QCoro::Task<> sendWaitingTasksNow(Container &container, std::chrono::milliseconds limit)
{
    if (!container.exists(tasksControllerProvider))
        co_return;
    auto sending = container.notifier(tasksControllerProvider).sendEverythingNow(limit);
    co_await std::move(sending);
}

void sendWaitingTasks(Container &container, std::chrono::milliseconds limit)
{
    QEventLoop loop;
    auto ended = std::make_shared<bool>(false);
    sendAndSignal(&container, limit, ended, &loop);
    if (*ended)
        return;
    // The sending ends by itself within the limit; this only guards against a stuck loop.
    QTimer::singleShot(limit + std::chrono::milliseconds(500), &loop, &QEventLoop::quit);
    loop.exec();
}

std::vector<Override> waitingTaskOverrides()
{
    return {waitingWritesProvider.overrideWith([](Ref &ref) -> std::shared_ptr<WaitingWrites> {
        return std::make_shared<WaitingTaskCompletions>(ref.container());
    })};
}

} // namespace tavrik
