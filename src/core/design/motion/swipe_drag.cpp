/*
 * Turns a press, its moves and its release into a one-way horizontal drag. A press starts
 * tracking, and a move either promotes it to a drag or gives it up as vertical. Distance is kept
 * unsigned along the layout's direction and changes through setDistance(), by the pointer or by
 * the settling animation, so changed() covers both.
 */
#include "core/design/motion/swipe_drag.h"

#include "core/design/motion/motion_settings.h"
#include "core/design/theme/design_tokens.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <algorithm>
#include <cmath>

namespace tavrik {

SwipeDrag::SwipeDrag(QObject *parent)
    : QObject(parent)
{
    m_settle.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_settle, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setDistance(value.toDouble()); });
}

void SwipeDrag::press(QPointF position, int width)
{
    // Stopped before the distance is cleared, or the animation would go on writing its own values.
    m_settle.stop();
    setDistance(0.0);
    m_start = position;
    m_width = std::max(width, 1);
    m_tracking = true;
    m_dragging = false;
}

bool SwipeDrag::move(QPointF position)
{
    if (!m_tracking)
        return false;
    const QPointF delta = position - m_start;
    const double along = m_direction == Qt::RightToLeft ? -delta.x() : delta.x();
    if (!m_dragging) {
        const int slop = QGuiApplication::styleHints()->startDragDistance();
        // Tested before the horizontal case, and a tie counts as vertical: with a drag distance of
        // 10, a move of (12, 12) gives up, (12, 5) starts the drag.
        if (std::abs(delta.y()) > slop && std::abs(delta.y()) >= std::abs(delta.x())) {
            m_tracking = false; // a vertical move: not a swipe
            return false;
        }
        // A move the wrong way has a negative `along`, so it starts nothing, but tracking goes on.
        if (along <= slop || std::abs(delta.x()) <= std::abs(delta.y()))
            return false;
        m_dragging = true;
    }
    setDistance(std::clamp(along, 0.0, static_cast<double>(m_width)));
    return true;
}

bool SwipeDrag::release()
{
    const bool wasDragging = m_dragging;
    m_tracking = false;
    m_dragging = false;
    if (!wasDragging)
        return false;
    // Judged before springBack(), which may set the distance to 0 at once. A card 300 wide needs
    // 120.
    const bool done = m_distance >= threshold();
    springBack();
    if (done)
        Q_EMIT swiped();
    return done;
}

void SwipeDrag::cancel()
{
    m_tracking = false;
    if (m_dragging) {
        m_dragging = false;
        springBack();
    }
}

void SwipeDrag::reset()
{
    m_tracking = false;
    m_dragging = false;
    m_settle.stop();
    setDistance(0.0);
}

double SwipeDrag::translation() const
{
    return m_direction == Qt::RightToLeft ? -m_distance : m_distance;
}

double SwipeDrag::progress() const
{
    // The floor of 1 avoids dividing by zero before the first press, when the width is 0.
    return std::clamp(m_distance / std::max(threshold(), 1.0), 0.0, 1.0);
}

void SwipeDrag::setDistance(double distance)
{
    if (distance == m_distance)
        return;
    m_distance = distance;
    Q_EMIT changed();
}

void SwipeDrag::springBack()
{
    const auto duration = motionOf(tokens::swipeSettleDuration);
    // Nothing to animate: the card is put back directly.
    if (duration.count() == 0 || m_distance <= 0.0) {
        setDistance(0.0);
        return;
    }
    m_settle.setDuration(static_cast<int>(duration.count()));
    m_settle.setStartValue(m_distance);
    m_settle.setEndValue(0.0);
    m_settle.start();
}

} // namespace tavrik
