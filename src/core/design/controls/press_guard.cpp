#include "core/design/controls/press_guard.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace tavrik {

namespace {

constexpr char guardName[] = "tavrikPressGuard";

} // namespace

bool isEnterPress(const QKeyEvent *key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool isPressKey(const QKeyEvent *key, const QWidget *receiver)
{
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return isEnterPress(key);
    case Qt::Key_Select:
        return true;
    case Qt::Key_Space:
        return !receiver || !receiver->testAttribute(Qt::WA_InputMethodEnabled);
    default:
        return false;
    }
}

bool isModifierKey(const QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
        return true;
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
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        // Where the second press of a double click comes twice (a press, then a double click
        // with the same time stamp), the press decides for both. Under X11 it comes only as the
        // double click: that is the press to weigh.
        if (event->type() == QEvent::MouseButtonDblClick && m_pressDown &&
            mouse->timestamp() == m_pressStamp)
            return m_tookPress;
        m_pressDown = true;
        m_pressStamp = mouse->timestamp();
        m_tookPress = !admit();
        return m_tookPress;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            return false;
        m_pressDown = false;
        // The release of a press taken away goes with it (a control that acts on its release).
        if (!m_tookPress)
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
