#include "features/auth/presentation/failure_reveal.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>

namespace tavrik {

namespace {

QScrollArea *scrollAreaAround(QWidget *widget)
{
    for (QWidget *w = widget->parentWidget(); w; w = w->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(w))
            return area;
    return nullptr;
}

} // namespace

void announceFailure(QWidget *failure)
{
    QAccessibleEvent event(failure, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void scrollIntoView(QWidget *failure)
{
    // After the page's own changes of the same turn (the step's controls shown or hidden).
    QTimer::singleShot(0, failure, [failure = QPointer<QWidget>(failure)] {
        if (!failure || !failure->isVisible())
            return;
        QScrollArea *area = scrollAreaAround(failure);
        if (!area)
            return;
        // The layouts up to the scroll area place the failure where it will stand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        area->ensureWidgetVisible(failure);
    });
}

} // namespace tavrik
