/*
 * Links neighbouring stops pair by pair; the loop starts at 1, so a list of none or one changes
 * nothing.
 */
#include "features/enquiry_rodo/presentation/enquiry_rodo_tab_order.h"

#include "core/design/layout/focus_place.h"

#include <QList>
#include <QWidget>

namespace tavrik {

void orderTabsAsLaidOut(QWidget *root)
{
    const QList<QWidget *> stops = FocusPlace::stopsAsLaidOut(root);
    for (qsizetype i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops.at(i - 1), stops.at(i));
}

} // namespace tavrik
