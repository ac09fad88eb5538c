#pragma once

#include "core/design/motion/entrance.h"
#include "support/wait_for.h"

#include <QAnimationDriver>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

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

// Plays what moves under `root` to its end, in animation time, so that a measurement sees the
// screen at rest however loaded the machine is: the entrances (which wait on a timer for their
// turn first) and every animation under way. One that repeats for ever (a busy indicator) is
// left after a second of its time, longer than any of the design's animations that end.
// Not for a test that has installed a clock of its own: Qt runs one at a time.
inline void settleAnimations(const QWidget &root)
{
    using namespace std::chrono_literals;
    constexpr auto frame = 20ms;
    constexpr auto longestEnding = 1000ms;
    const auto entering = [&root] {
        for (const Entrance *entrance : root.findChildren<Entrance *>())
            if (entrance->isPlaying())
                return true;
        return false;
    };
    ManualAnimationClock clock;
    std::chrono::milliseconds played{0};
    const bool settled = waitUntil(
        [&] {
            // An animation reaches the clock two queued calls after its start().
            drainEvents();
            if (!entering() && (!clock.isRunning() || played >= longestEnding))
                return true;
            clock.advanceBy(frame);
            played += frame;
            return false;
        },
        60000);
    // Which entrances still play, by the path of object names down to them: what to look at.
    QStringList playing;
    for (const Entrance *entrance : root.findChildren<Entrance *>()) {
        if (!entrance->isPlaying())
            continue;
        QStringList path;
        for (const QObject *at = entrance; at && at != &root; at = at->parent())
            path.prepend(at->objectName().isEmpty()
                             ? QString::fromLatin1(at->metaObject()->className())
                             : at->objectName());
        playing << path.join(QLatin1Char('/'));
    }
    // Given up with no entrance playing, only an animation of the clock's own was not yet a
    // second into its time on a slow machine: the window stands as it will.
    EXPECT_TRUE(settled || playing.isEmpty())
        << "an entrance under " << qPrintable(root.objectName())
        << " never ended: " << qPrintable(playing.join(QStringLiteral("; ")));
}

} // namespace tavrik::test
