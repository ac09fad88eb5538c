#pragma once

#include "core/time/steady_clock.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace tavrik {

// The presses made inside an area (a dialog, a list), noted as they come, the area's own widgets
// and every one put inside it later alike: a press of the pointer with its spot on screen, or
// Enter or Space on what has the focus there. An area whose content leaves on a press (a row
// ticked off, a dialog closed) asks it whether a press there may still be part of a double
// click, and holds its change until the interval after the last one.
class AreaPresses : public QObject
{
    Q_OBJECT
public:
    explicit AreaPresses(QWidget *area);
    ~AreaPresses() override;
    // The area's presses, watched from the first time they are asked for.
    static AreaPresses *of(QWidget *area);

    // Whether the last press inside the area came within the double-click interval.
    bool isRecent() const;
    // Whether the user's last input in the area was a press: no other key came after it (a
    // dialog closing now closes on that press, or on the answer to the write it sent).
    bool lastWasPress() const { return m_pressed && !m_keyAfterPress; }
    // Where the pointer pressed last, when the last press was the pointer's.
    std::optional<QPoint> lastSpot() const { return m_spot; }
    // The time left until no press there may be part of a double click; zero when none.
    SteadyClock::Duration timeLeft() const;

    // Whether a press in the area may still be part of a double click; when it may, `change` is
    // called (in `context`, the last one asked for in that context) once the interval after the
    // last press there has passed, and the caller keeps what it shows meanwhile.
    bool holdsChange(QObject *context, std::function<void()> change);

    // Notes a press made now (also one that came from elsewhere on the area's behalf).
    void notePress(std::optional<QPoint> spot);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QObject *object);
    void scheduleChange();
    void runChange();

    QPointer<QWidget> m_area;
    bool m_pressed = false;
    bool m_keyAfterPress = false; // a key other than a press key came since the last press
    SteadyClock::Duration m_lastPress{0};
    std::optional<QPoint> m_spot;
    QPointer<QObject> m_changeContext;
    std::function<void()> m_change;
    std::unique_ptr<OneShotTimer> m_timer;
};

} // namespace tavrik
