#include "core/design/controls/desktop_input.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPointer>

namespace tavrik {

namespace {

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
           qobject_cast<const QAbstractSpinBox *>(widget);
}

} // namespace tavrik
