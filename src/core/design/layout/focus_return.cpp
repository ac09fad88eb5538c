#include "core/design/layout/focus_return.h"

#include "core/design/layout/focus_place.h"

#include <QCoreApplication>
#include <QEvent>

namespace tavrik {

namespace {

bool takesFocus(const QWidget *widget)
{
    return widget && FocusPlace::standsShown(widget) && widget->isEnabled();
}

int topIn(const QWidget *widget, const QWidget *root)
{
    return widget->mapTo(root, QPoint(0, 0)).y();
}

} // namespace

FocusReturn::FocusReturn(QWidget *control, QWidget *root, const Allowed &allowed)
    : m_control(control)
    , m_root(root)
    , m_noted(control != nullptr)
{
    if (!control || !root)
        return;
    if (!control->objectName().isEmpty() && oneNamed(control->objectName(), allowed) == control)
        m_name = control->objectName();
    if (!root->isAncestorOf(control))
        return;
    for (QWidget *block = control->parentWidget(); block; block = block->parentWidget()) {
        m_blocks.append(block);
        if (block == root)
            break;
        if (!block->objectName().isEmpty())
            m_blockNames.append(block->objectName());
    }
    m_top = topIn(control, root);
}

QWidget *FocusReturn::oneNamed(const QString &name, const Allowed &allowed) const
{
    if (!m_root)
        return nullptr;
    QWidget *one = nullptr;
    for (QWidget *widget : m_root->findChildren<QWidget *>(name)) {
        if (!FocusPlace::standsShown(widget) || !allowed(widget))
            continue;
        if (one)
            return nullptr;
        one = widget;
    }
    return one;
}

QWidget *FocusReturn::resolve(const Allowed &allowed, Fallback fallback) const
{
    if (takesFocus(m_control))
        return m_control;
    // Drawn anew meanwhile (its page read again): the control in its place.
    if (!m_control || !FocusPlace::standsShown(m_control)) {
        QWidget *again = m_name.isEmpty() ? nullptr : oneNamed(m_name, allowed);
        if (FocusPlace::isTabStop(again))
            return again;
    }
    if (!m_noted || !m_root || !FocusPlace::standsShown(m_root))
        return nullptr;
    return fallback == Fallback::nearestBlock ? nearestBlockStop(allowed) : rootStartStop(allowed);
}

QWidget *FocusReturn::nearestBlockStop(const Allowed &allowed) const
{
    // What was drawn anew must be laid out before it is looked at.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (const QPointer<QWidget> &block : m_blocks) {
        if (!block || !FocusPlace::standsShown(block))
            continue;
        QList<QWidget *> stops = FocusPlace::tabStopsIn(block);
        stops.removeIf([&allowed](const QWidget *stop) { return !allowed(stop); });
        if (block != m_root) {
            if (!stops.isEmpty())
                return stops.first();
            continue;
        }
        // All of the root drawn anew: what now stands where the control stood, or below it.
        for (QWidget *stop : std::as_const(stops))
            if (topIn(stop, m_root) >= m_top)
                return stop;
    }
    // Its row or card drawn anew.
    for (const QString &name : m_blockNames)
        if (QWidget *again = oneNamed(name, allowed); takesFocus(again))
            return again;
    return nullptr;
}

QWidget *FocusReturn::rootStartStop(const Allowed &allowed) const
{
    if (m_root->isWindow())
        return nullptr;
    const QList<QWidget *> stops = FocusPlace::tabStopsIn(m_root);
    for (QWidget *stop : stops)
        if (allowed(stop))
            return stop;
    return nullptr;
}

} // namespace tavrik
