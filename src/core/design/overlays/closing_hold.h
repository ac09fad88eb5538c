#pragma once

#include "core/time/steady_clock.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

namespace tavrik {

// What a dialog closed by a press or a key leaves over its window for the double-click interval
// after that press: the press's second click at its spot, and Enter or Space pressed again where
// the focus went (the control it went back to, a field of the page the answer led to), are part
// of it and reach nothing of the page. It draws nothing and takes nothing else: a click elsewhere,
// the wheel and every other key go on as ever. Each press it takes counts the interval on.
class ClosingHold : public QWidget
{
    Q_OBJECT
public:
    // `spot` is where the closing press was, on screen (none: the keyboard closed the dialog);
    // `left` the time left of its interval.
    ClosingHold(QWidget *window, std::optional<QPoint> spot, SteadyClock::Duration left);
    ~ClosingHold() override;

    // Ends every hold over the window now (a dialog opening takes its own presses).
    static void endAllOver(QWidget *window);

    // Ends it now; it is deleted.
    void end();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void holdFor(SteadyClock::Duration left);
    void takePress();
    void holdKeysOf(QWidget *focused);

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_keysOf; // the focused widget whose Enter and Space are held
    std::unique_ptr<OneShotTimer> m_timer;
    bool m_ended = false;
};

} // namespace tavrik
