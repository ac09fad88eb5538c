#include "core/design/controls/press_guard.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace tavrik {

namespace {

constexpr char guardName[] = "tavrikPressGuard";

} // namespace

bool isPressKey(const QKeyEvent *key, const QWidget *receiver)
{
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
        return true;
    case Qt::Key_Space:
        return !receiver->testAttribute(Qt::WA_InputMethodEnabled);
    default:
        return false;
    }
}

PressGuard::PressGuard(QWidget *control)
    : QObject(control)
    , m_control(control)
{
    setObjectName(QLatin1String(guardName));
    control->installEventFilter(this);
}

PressGuard *PressGuard::of(QWidget *control)
{
    if (auto *guard =
            control->findChild<PressGuard *>(QLatin1String(guardName), Qt::FindDirectChildrenOnly))
        return guard;
    return new PressGuard(control);
}

bool PressGuard::admits(QWidget *control)
{
    return control ? of(control)->admit() : true;
}

bool PressMoment::isHolding() const
{
    return m_last && SteadyClock::now() - *m_last < SteadyClock::doubleClickInterval();
}

bool PressMoment::admit()
{
    const bool partOfTheLast = isHolding();
    m_last = SteadyClock::now();
    return !partOfTheLast;
}

bool PressGuard::isHolding() const
{
    return m_press.isHolding();
}

bool PressGuard::admit()
{
    return m_press.admit();
}

bool PressGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_control)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            return false;
        // A double click's second press comes twice (as a press, then as a double click): the
        // one taken or let through decides for both.
        if (event->type() == QEvent::MouseButtonDblClick)
            return isHolding() && m_tookPress;
        m_tookPress = !admit();
        return m_tookPress;
    }
    case QEvent::MouseButtonRelease:
        // The release of a press taken away goes with it (a control that acts on its release).
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton || !m_tookPress)
            return false;
        m_tookPress = false;
        return isHolding();
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (!isPressKey(key, m_control))
            return false;
        // A key held down is one press.
        if (key->isAutoRepeat())
            return true;
        return !admit();
    }
    default:
        return false;
    }
}

} // namespace tavrik
