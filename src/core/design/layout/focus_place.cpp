#include "core/design/layout/focus_place.h"

#include "core/design/layout/widget_tree.h"

#include <QLayout>
#include <QWidget>

namespace tavrik {

namespace {

bool isExplicitlyHidden(const QWidget *widget)
{
    return widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

void collectLaidOut(QLayout *layout, QList<QWidget *> &widgets)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (QWidget *widget = item->widget())
            widgets.append(widget);
        else if (QLayout *inner = item->layout())
            collectLaidOut(inner, widgets);
    }
}

// Whether Tab would stop on it once it is enabled: its place in the Tab order matters already.
bool takesTabFocus(const QWidget *widget)
{
    return !widget->isWindow() && (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy();
}

void collectStopsAsLaidOut(QWidget *widget, QList<QWidget *> &stops)
{
    if (isExplicitlyHidden(widget))
        return;
    if (takesTabFocus(widget))
        stops.append(widget);
    QList<QWidget *> children;
    if (QLayout *layout = widget->layout())
        collectLaidOut(layout, children);
    for (QObject *object : widget->children())
        if (auto *child = qobject_cast<QWidget *>(object); child && !children.contains(child))
            children.append(child);
    for (QWidget *child : std::as_const(children))
        if (!child->isWindow())
            collectStopsAsLaidOut(child, stops);
}

} // namespace

bool FocusPlace::standsShown(const QWidget *widget)
{
    for (const QWidget *at = widget; at; at = at->parentWidget()) {
        if (at->isWindow())
            return at->isVisible();
        if (isExplicitlyHidden(at))
            return false;
    }
    return false;
}

bool FocusPlace::isTabStop(const QWidget *widget)
{
    return widget && takesTabFocus(widget) && standsShown(widget) && widget->isEnabled();
}

QList<QWidget *> FocusPlace::stopsAsLaidOut(QWidget *root)
{
    QList<QWidget *> stops;
    if (root)
        collectStopsAsLaidOut(root, stops);
    return stops;
}

QList<QWidget *> FocusPlace::tabStopsIn(const QWidget *block)
{
    QList<QWidget *> stops;
    if (!block)
        return stops;
    QWidget *window = block->window();
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (block->isAncestorOf(w) && isTabStop(w))
            stops.append(w);
    return stops;
}

QWidget *FocusPlace::waitingPlace(const QWidget *control, QWidget *keeper)
{
    if (!control)
        return nullptr;
    if (keeper && keeper->isEnabled() && isWithin(control, keeper))
        return keeper;
    for (QWidget *up = control->parentWidget(); up; up = up->parentWidget())
        if (standsShown(up) && up->isEnabled())
            return up;
    return nullptr;
}

void FocusPlace::placeInTabOrder(QWidget *drawn)
{
    if (!drawn || drawn->isWindow())
        return;
    const QList<QWidget *> stops = stopsAsLaidOut(drawn->window());
    QWidget *before = nullptr;
    QWidget *after = nullptr;
    QList<QWidget *> inside;
    for (QWidget *stop : std::as_const(stops)) {
        if (isWithin(stop, drawn))
            inside.append(stop);
        else if (inside.isEmpty())
            before = stop;
        else {
            after = stop;
            break;
        }
    }
    if (inside.isEmpty())
        return;
    // First on its page: the block goes in front of what is laid out after it.
    QWidget *previous = before;
    if (!previous && after) {
        previous = after->previousInFocusChain();
        if (isWithin(previous, drawn) || previous == drawn->window())
            previous = nullptr;
    }
    for (QWidget *stop : std::as_const(inside)) {
        if (previous)
            QWidget::setTabOrder(previous, stop);
        previous = stop;
    }
}

} // namespace tavrik
