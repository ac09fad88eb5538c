#include "features/enquiry_rodo/presentation/enquiry_rodo_tab_order.h"

#include <QLayout>
#include <QList>
#include <QWidget>

namespace tavrik {

namespace {

void collectLayoutWidgets(QLayout *layout, QList<QWidget *> &widgets)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (QWidget *widget = item->widget())
            widgets.append(widget);
        else if (QLayout *inner = item->layout())
            collectLayoutWidgets(inner, widgets);
    }
}

// The controls under `widget` that Tab reaches, in the order they are laid out, then those
// placed by hand.
void collectTabStops(QWidget *widget, QList<QWidget *> &stops)
{
    if (widget->isWindow() ||
        (widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide)))
        return;
    if ((widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy())
        stops.append(widget);
    QList<QWidget *> children;
    if (QLayout *layout = widget->layout())
        collectLayoutWidgets(layout, children);
    for (QObject *object : widget->children())
        if (auto *child = qobject_cast<QWidget *>(object); child && !children.contains(child))
            children.append(child);
    for (QWidget *child : children)
        collectTabStops(child, stops);
}

} // namespace

void orderTabsAsLaidOut(QWidget *root)
{
    QList<QWidget *> stops;
    collectTabStops(root, stops);
    for (qsizetype i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops.at(i - 1), stops.at(i));
}

} // namespace tavrik
