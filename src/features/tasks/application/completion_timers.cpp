#include "features/tasks/application/completion_timers.h"

#include <QTimer>

namespace tavrik {

namespace {

class QtCompletionTimer : public CompletionTimer
{
public:
    QtCompletionTimer(std::chrono::milliseconds delay, std::function<void()> action)
    {
        m_timer.setSingleShot(true);
        // A coarse timer may fire early; the undo window is promised in full.
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [action = std::move(action)] { action(); });
        m_timer.start(delay);
    }

private:
    QTimer m_timer;
};

} // namespace

Provider<CompletionTimers> completionTimersProvider("completionTimers", [](Ref &) {
    return CompletionTimers([](std::chrono::milliseconds delay, std::function<void()> action) {
        return std::unique_ptr<CompletionTimer>(
            std::make_unique<QtCompletionTimer>(delay, std::move(action)));
    });
});

Provider<std::chrono::milliseconds> taskCompletionDelayProvider("taskCompletionDelay", [](Ref &) {
    return std::chrono::milliseconds(6000);
});

} // namespace tavrik
