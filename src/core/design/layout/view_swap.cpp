#include "core/design/layout/view_swap.h"

#include "core/design/layout/focus_place.h"

#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>

namespace tavrik {

void swapView(QLayout *layout, QPointer<QWidget> &current, QWidget *next, ReplacedView replaced)
{
    int scrolled = 0;
    if (auto *old = qobject_cast<QScrollArea *>(current.data()))
        scrolled = old->verticalScrollBar()->value();
    if (current) {
        layout->removeWidget(current);
        if (replaced == ReplacedView::hidden)
            current->hide();
        current->deleteLater();
    }
    current = next;
    layout->addWidget(next);
    // Its controls joined the window's Tab order at its end: they take the old view's place.
    FocusPlace::placeInTabOrder(next);
    if (auto *area = qobject_cast<QScrollArea *>(next)) {
        area->widget()->adjustSize();
        area->verticalScrollBar()->setValue(scrolled);
    }
}

} // namespace tavrik
