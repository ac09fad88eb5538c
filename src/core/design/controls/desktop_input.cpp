#include "core/design/controls/desktop_input.h"

#include "core/design/controls/last_press.h"
#include "core/design/controls/press_guard.h"
#include "core/design/layout/widget_tree.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTabBar>

namespace tavrik {

namespace {

// Qt's buttons take only Space outside a dialog; Enter presses a focused one too. Heard when the
// key, left unused by the button, comes up to its parent: a button with its own use of Enter
// keeps it. A check box, radio button or chip is not pressed: Enter there is the form's.
bool pressFocusedButton(const QWidget *keyPassedTo)
{
    auto *button = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
    if (!button || button->isCheckable() || button->isWindow() ||
        button->parentWidget() != keyPassedTo || !button->isEnabled() || !button->isVisible())
        return false;
    button->click();
    return true;
}

// The control the wheel may turn, taken up by the user, for a press or a show seen on `widget`:
// the control itself or one around it (a spin box's text, an editable drop-down's field, the
// list a drop-down opened, which is a window of its own inside the drop-down).
QWidget *turningControlOf(QWidget *widget)
{
    for (QWidget *at = widget; at; at = at->parentWidget())
        if (DesktopInput::turnsWithWheel(at))
            return at;
    return nullptr;
}

// The control a wheel turn over `widget` would change: the control itself or the one it is a
// part of in the same window (a calendar's days, which turn its month). An open list is a window
// of its own: the wheel scrolls it.
QWidget *wheelTurnedControlOf(QWidget *widget)
{
    for (QWidget *at = widget; at; at = at->parentWidget()) {
        if (DesktopInput::turnsWithWheel(at))
            return at;
        if (at->isWindow())
            break;
    }
    return nullptr;
}

class DesktopInputFilter : public QObject
{
public:
    explicit DesktopInputFilter(QObject *parent)
        : QObject(parent)
    {
        // Taken up until the focus leaves it: reached again later, it must be taken up again.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            if (m_takenUp && !(now && isWithin(now, m_takenUp)))
                m_takenUp = nullptr;
        });
    }

    bool takesWheel(const QWidget *widget) const
    {
        return widget && widget == m_takenUp && widget->hasFocus();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::Polish:
            // Qt gives these the focus on the wheel, after which every notch changes them.
            if (DesktopInput::turnsWithWheel(widget) && widget->focusPolicy() == Qt::WheelFocus)
                widget->setFocusPolicy(Qt::StrongFocus);
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // Heard before the control takes the press (and the focus with it).
            if (QWidget *control = turningControlOf(widget))
                m_takenUp = control;
            break;
        case QEvent::Show:
            // A drop-down's list (or a date's calendar) opened, by the mouse or by the keyboard;
            // not a tool tip, which shows over a control the pointer only rests on.
            if (widget->windowType() == Qt::Popup)
                if (QWidget *control = turningControlOf(widget->parentWidget()))
                    m_takenUp = control;
            break;
        case QEvent::Wheel:
            // Heard on the part under the pointer (a calendar's days, a spin box's text).
            if (QWidget *control = wheelTurnedControlOf(widget); control && !takesWheel(control)) {
                // Left to the widgets around it: the page scrolls on.
                event->ignore();
                return true;
            }
            break;
        case QEvent::KeyPress:
            if (auto *key = static_cast<QKeyEvent *>(event);
                isEnterPress(key) && !key->isAutoRepeat() && pressFocusedButton(widget))
                return true;
            break;
        default:
            break;
        }
        return false;
    }

private:
    QPointer<QWidget> m_takenUp;
};

QPointer<DesktopInputFilter> installedFilter;

} // namespace

void DesktopInput::install()
{
    if (installedFilter)
        return;
    LastPress::watch();
    auto *filter = new DesktopInputFilter(qApp);
    qApp->installEventFilter(filter);
    installedFilter = filter;
}

bool DesktopInput::takesWheel(const QWidget *widget)
{
    return installedFilter ? installedFilter->takesWheel(widget) : widget && widget->hasFocus();
}

bool DesktopInput::turnsWithWheel(const QWidget *widget)
{
    return qobject_cast<const QComboBox *>(widget) ||
           qobject_cast<const QAbstractSpinBox *>(widget) ||
           qobject_cast<const QTabBar *>(widget) || qobject_cast<const QCalendarWidget *>(widget);
}

} // namespace tavrik
