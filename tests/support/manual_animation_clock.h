#pragma once

#include <QAnimationDriver>

#include <chrono>

namespace tavrik::test {

// Qt's animations move only when the test moves this clock: while it is installed, their time is
// the time advanced here, however slow the machine is. An animation starts ticking a turn or two
// of the event loop after its start(); isRunning() says when that happened.
class ManualAnimationClock : public QAnimationDriver
{
public:
    ManualAnimationClock() { install(); }
    ~ManualAnimationClock() override { uninstall(); }
    ManualAnimationClock(const ManualAnimationClock &) = delete;
    ManualAnimationClock &operator=(const ManualAnimationClock &) = delete;

    qint64 elapsed() const override { return m_elapsed; }
    void advanceBy(std::chrono::milliseconds step)
    {
        m_elapsed += step.count();
        advance();
    }

private:
    qint64 m_elapsed = 0;
};

} // namespace tavrik::test
