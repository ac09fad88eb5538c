#pragma once

#include "core/time/steady_clock.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

namespace tavrik {

// What a dialog that opens or closes on a press leaves over its window for the double-click
// interval after that moment: the rest of the gesture (the second click at the press's spot, and
// Enter or Space pressed again where the focus went: a control of the dialog just opened, the
// control the focus went back to, a field of the page the answer led to) is part of that press and
// reaches nothing. It draws nothing and takes nothing else: a click elsewhere, the wheel and every
// other key go on as ever, and another key ends it (the user has gone on). Each press it takes
// counts the interval on.
class PressHold : public QWidget
{
    Q_OBJECT
public:
    // `spot` is where the press was, on screen (none: the keyboard's press).
    PressHold(QWidget *window, std::optional<QPoint> spot);
    ~PressHold() override;

    // What a press has just opened over the window (a dialog, a form's next step with the focus
    // in it) holds the rest of that press: when the last press came within the interval, a hold
    // from now at its spot; when a hold is on already (left by the dialog whose answer opened
    // this), that one goes on above what was opened.
    static void holdRestOfPress(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Whether a hold over the window still takes presses.
    static bool isHoldingOver(const QWidget *window);
    // Puts the holds over the window above what was shown since (a dialog opened by the answer
    // that closed another: the rest of that gesture is not its either).
    static void raiseAllOver(QWidget *window);

    // Ends it now; it is deleted.
    void end();
    void holdFor(SteadyClock::Duration left);
    void takePress();
    void holdKeysOf(QWidget *focused);

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_keysOf; // the focused widget whose Enter and Space are held
    std::unique_ptr<OneShotTimer> m_timer;
    bool m_spotHeld = false;
    bool m_ended = false;
};

} // namespace tavrik
