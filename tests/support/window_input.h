#pragma once

#include "core/time/steady_clock.h"

#include <QApplication>
#include <QTest> // declares qt_handleMouseEvent, the window system's way in
#include <QWidget>
#include <QWindow>

namespace tavrik::test {

// The pointer and the keyboard as the window system gives them: each event enters through the
// window, stamped with the application's steady time, so that Qt itself makes a double click of
// two presses within the double-click interval at one place, and the second press reaches the
// widget under it only as a double-click event, as under X11. Widget-level events (QTest's
// QWidget overloads) never make one. Step the test's clock between presses to space them.
class WindowInput
{
public:
    // A click at the centre of `target` (or at `at`, in its coordinates): press and release.
    static void click(QWidget *target, QPoint at = {})
    {
        press(target, at);
        release(target, at);
    }
    static void press(QWidget *target, QPoint at = {})
    {
        send(target, at, Qt::LeftButton, QEvent::MouseButtonPress);
    }
    static void release(QWidget *target, QPoint at = {})
    {
        send(target, at, Qt::NoButton, QEvent::MouseButtonRelease);
    }
    // A key pressed and let go where the window's focus is.
    static void key(QWidget *inWindow, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(inWindow->window()->windowHandle(), key, modifiers);
    }

private:
    static void send(QWidget *target, QPoint at, Qt::MouseButtons state, QEvent::Type type)
    {
        QWindow *window = target->window()->windowHandle();
        const QPoint local = at.isNull() ? target->rect().center() : at;
        const QPoint inWindow = target->mapTo(target->window(), local);
        qt_handleMouseEvent(window, inWindow, window->mapToGlobal(inWindow), state, Qt::LeftButton,
                            type, Qt::NoModifier, int(SteadyClock::now().count()));
        QCoreApplication::processEvents();
    }
};

} // namespace tavrik::test
