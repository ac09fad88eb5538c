/*
 * Notes the presses made in an area and holds back a change until no double click can still be
 * under way. An event filter on the area and its widgets passes presses to notePress, which stamps
 * the time; timeLeft measures from that stamp, and isRecent, holdsChange and runChange decide by
 * it. A held change waits on one timer, set anew by each later press.
 */
#include "core/design/controls/area_presses.h"

#include "core/design/controls/press_guard.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace tavrik {

AreaPresses::AreaPresses(QWidget *area)
    : QObject(area)
    , m_area(area)
{
    watch(area);
}

AreaPresses::~AreaPresses() = default;

AreaPresses *AreaPresses::of(QWidget *area)
{
    if (auto *presses = area->findChild<AreaPresses *>(QString(), Qt::FindDirectChildrenOnly))
        return presses;
    return new AreaPresses(area);
}

void AreaPresses::watch(QObject *object)
{
    // Children that are not widgets, this object among them, are passed over.
    if (!object->isWidgetType())
        return;
    object->installEventFilter(this);
    for (QObject *child : object->children())
        watch(child);
}

bool AreaPresses::isRecent() const
{
    return timeLeft().count() > 0;
}

SteadyClock::Duration AreaPresses::timeLeft() const
{
    if (!m_pressed)
        return SteadyClock::Duration(0);
    // With an interval of 400 and a press at 1000, 250 are left at 1150 and none from 1400 on.
    const SteadyClock::Duration left =
        m_lastPress + SteadyClock::doubleClickInterval() - SteadyClock::now();
    return std::max(left, SteadyClock::Duration(0));
}

void AreaPresses::notePress(std::optional<QPoint> spot)
{
    m_pressed = true;
    m_keyAfterPress = false;
    m_lastPress = SteadyClock::now();
    m_spot = spot;
    if (m_change)
        scheduleChange();
}

bool AreaPresses::holdsChange(QObject *context, std::function<void()> change)
{
    if (!isRecent())
        return false;
    m_changeContext = context;
    m_change = std::move(change);
    scheduleChange();
    return true;
}

void AreaPresses::scheduleChange()
{
    // One past the interval's end: a press exactly at its end would still be part of it.
    m_timer = SteadyClock::after(timeLeft() + SteadyClock::Duration(1), [this] { runChange(); });
}

void AreaPresses::runChange()
{
    if (isRecent()) {
        scheduleChange();
        return;
    }
    m_timer.reset();
    // Taken out before the call, so the change may itself ask for another to be held; if its
    // context has been destroyed, it is dropped.
    const std::function<void()> change = std::exchange(m_change, nullptr);
    if (change && std::exchange(m_changeContext, nullptr))
        change();
}

bool AreaPresses::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        // Rows and fields put in later are part of the area too.
        watch(static_cast<QChildEvent *>(event)->child());
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            notePress(mouse->globalPosition().toPoint());
        break;
    }
    case QEvent::KeyPress: {
        // A key held down is one press.
        auto *key = static_cast<QKeyEvent *>(event);
        if (isPressKey(key, static_cast<QWidget *>(watched))) {
            // A repeat still matches as a press key, so it neither extends the interval nor counts
            // as another key.
            if (!key->isAutoRepeat())
                notePress(std::nullopt);
        } else if (!isModifierKey(key)) {
            m_keyAfterPress = true;
        }
        break;
    }
    default:
        break;
    }
    // The event is only observed and goes on to its widget.
    return false;
}

} // namespace tavrik
