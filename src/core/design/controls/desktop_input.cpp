#include "core/design/controls/desktop_input.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTabBar>

namespace tavrik {

namespace {

bool isEnterKey(const QKeyEvent *key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !key->isAutoRepeat();
}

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

class DesktopInputFilter : public QObject
{
public:
    using QObject::QObject;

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
        case QEvent::Wheel:
            if (DesktopInput::turnsWithWheel(widget) && !widget->hasFocus()) {
                // Left to the widgets around it: the page scrolls on.
                event->ignore();
                return true;
            }
            break;
        case QEvent::KeyPress:
            if (isEnterKey(static_cast<QKeyEvent *>(event)) && pressFocusedButton(widget))
                return true;
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

void DesktopInput::install()
{
    static QPointer<QObject> installed;
    if (installed)
        return;
    auto *filter = new DesktopInputFilter(qApp);
    qApp->installEventFilter(filter);
    installed = filter;
}

bool DesktopInput::turnsWithWheel(const QWidget *widget)
{
    return qobject_cast<const QComboBox *>(widget) ||
           qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QTabBar *>(widget);
}

} // namespace tavrik
