/*
 * Makes one-shot timers out of QTimer: preciseTimers returns a factory, and each object it makes
 * starts counting in its constructor. Destroying the object destroys its QTimer too, which is what
 * cancels an action still pending.
 */
#include "core/time/one_shot_timers.h"

#include <QTimer>

namespace tavrik {

namespace {

class PreciseTimer : public OneShotTimer
{
public:
    PreciseTimer(std::chrono::milliseconds delay, std::function<void()> action)
    {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [action = std::move(action)] { action(); });
        m_timer.start(delay);
    }

private:
    QTimer m_timer;
};

} // namespace

OneShotTimers preciseTimers()
{
    return [](std::chrono::milliseconds delay, std::function<void()> action) {
        return std::unique_ptr<OneShotTimer>(
            std::make_unique<PreciseTimer>(delay, std::move(action)));
    };
}

} // namespace tavrik
