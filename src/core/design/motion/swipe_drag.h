#pragma once

#include <QObject>
#include <QPointF>
#include <QVariantAnimation>

namespace tavrik {

// The mouse drag that stands in for swiping a card: pressed on the card and moved from its
// start edge towards its end edge (right in a left-to-right layout), the card follows the
// pointer; released past 40 % of its width, the swipe is done. Either way the card then springs
// back to its place (motionOf(200 ms), at once under reduced motion): a swipe acts on the card,
// it never removes it. A move that goes vertical first is left to the view (a scroll, a click).
//
// The owner feeds it the mouse and draws the card moved by translation(), with the swipe
// background at progress() behind it.
class SwipeDrag : public QObject
{
    Q_OBJECT
public:
    static constexpr double thresholdFraction = 0.4;

    explicit SwipeDrag(QObject *parent = nullptr);

    void setLayoutDirection(Qt::LayoutDirection direction) { m_direction = direction; }

    // A press on a card `width` wide: tracking starts; the drag itself only once the pointer has
    // moved past the platform's drag distance, more across than down. Stops any spring-back.
    void press(QPointF position, int width);
    // True while the drag owns the gesture: the owner then leaves the move (and the release)
    // alone, so no click or press follows.
    bool move(QPointF position);
    // Ends the gesture; true when it was released past the threshold (swiped() is emitted too).
    bool release();
    // Gives the gesture up: a drag springs back, tracking stops.
    void cancel();
    // Puts the card back at once, without the spring (its row went away).
    void reset();

    bool isTracking() const { return m_tracking; }
    bool isDragging() const { return m_dragging; }
    bool isSettling() const { return m_settle.state() == QAbstractAnimation::Running; }
    // Whether the card is off its place: dragged or springing back.
    bool isActive() const { return m_dragging || isSettling(); }

    // How far the card has moved towards its end edge, in pixels (never negative).
    double distance() const { return m_distance; }
    // The horizontal shift to draw the card with: negative in a right-to-left layout.
    double translation() const;
    // 0 … 1: the distance over the threshold's, for the background's strength.
    double progress() const;
    double threshold() const { return m_width * thresholdFraction; }

Q_SIGNALS:
    // The distance changed: draw the card again.
    void changed();
    void swiped();

private:
    void setDistance(double distance);
    void springBack();

    Qt::LayoutDirection m_direction = Qt::LeftToRight;
    QPointF m_start;
    int m_width = 0;
    bool m_tracking = false;
    bool m_dragging = false;
    double m_distance = 0.0;
    QVariantAnimation m_settle;
};

} // namespace tavrik
