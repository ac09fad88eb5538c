/*
 * Paints a widget through one painter transform: the setters only store state and ask for a
 * repaint, and draw() puts it together. The scale about the centre is applied first, so the
 * decoration behind the widget shrinks along with it. The widget's own picture comes last, either
 * drawn directly or taken as a pixmap when it has to be scaled or clipped.
 */
#include "core/design/motion/pressable_effect.h"

#include <QPainter>

namespace tavrik {

PressableEffect::PressableEffect(QObject *parent)
    : QGraphicsEffect(parent)
{
}

void PressableEffect::setScale(double scale)
{
    if (qFuzzyCompare(scale, m_scale))
        return;
    m_scale = scale;
    update();
}

void PressableEffect::setLift(LiftPainter painter, QMargins extent)
{
    m_lift = std::move(painter);
    // Without a painter the margins are dropped too, so boundingRectFor() falls back to the
    // widget's own rectangle.
    m_extent = m_lift ? extent : QMargins();
    updateBoundingRect();
    update();
}

void PressableEffect::setLiftProgress(double pressed)
{
    // qFuzzyCompare is relative and useless near 0, the resting value; adding 1 to both sides
    // makes 0 and 1e-13 count as equal.
    if (qFuzzyCompare(pressed + 1.0, m_liftProgress + 1.0))
        return;
    m_liftProgress = pressed;
    if (m_lift)
        update();
}

void PressableEffect::setClipRadius(double radius)
{
    m_clipRadius = radius;
    update();
}

QRectF PressableEffect::boundingRectFor(const QRectF &rect) const
{
    return rect.marginsAdded(QMarginsF(m_extent));
}

void PressableEffect::draw(QPainter *painter)
{
    const QRectF rect = sourceBoundingRect(Qt::LogicalCoordinates);
    const bool scaled = !qFuzzyCompare(m_scale, 1.0);
    painter->save();
    if (scaled) {
        const QPointF centre = rect.center();
        painter->translate(centre);
        painter->scale(m_scale, m_scale);
        // Moves the origin back, so the centre stays fixed: at scale 0.5 a 100 px wide rectangle
        // covers 25 to 75.
        painter->translate(-centre);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
    }
    if (m_lift)
        m_lift(*painter, rect, m_liftProgress);
    if (!scaled && m_clipRadius <= 0) {
        // Restored first, so drawSource() gets the painter as it was handed in; the decoration is
        // already painted.
        painter->restore();
        drawSource(painter);
        return;
    }
    QPoint offset;
    const QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, &offset, NoPad);
    if (m_clipRadius > 0) {
        // A textured fill of the rounded shape clips with anti-aliased edges.
        QBrush brush(picture);
        // A texture starts at the painter's origin; the shift lines it up with the place the
        // picture was taken from.
        brush.setTransform(QTransform::fromTranslate(offset.x(), offset.y()));
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(brush);
        painter->drawRoundedRect(rect, m_clipRadius, m_clipRadius);
    } else {
        painter->drawPixmap(offset, picture);
    }
    painter->restore();
}

} // namespace tavrik
