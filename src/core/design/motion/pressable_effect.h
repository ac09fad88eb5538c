#pragma once

#include <QGraphicsEffect>
#include <QMargins>

#include <functional>

namespace tavrik {

// Paints a widget scaled about its centre, with an optional decoration behind it (a card's
// shadow) and an optional anti-aliased rounded clip. At scale 1 without a clip the widget is
// drawn straight through, without an off-screen picture.
class PressableEffect : public QGraphicsEffect
{
    Q_OBJECT
public:
    // Paints behind the widget's rectangle; pressed runs from 0 (resting) to 1 (pressed).
    using LiftPainter = std::function<void(QPainter &, const QRectF &, double pressed)>;

    explicit PressableEffect(QObject *parent = nullptr);

    void setScale(double scale);
    double scale() const { return m_scale; }
    // extent: how far the decoration reaches beyond the widget's edges.
    void setLift(LiftPainter painter, QMargins extent);
    void setLiftProgress(double pressed);
    double liftProgress() const { return m_liftProgress; }
    void setClipRadius(double radius);

    QRectF boundingRectFor(const QRectF &rect) const override;

protected:
    void draw(QPainter *painter) override;

private:
    double m_scale = 1.0;
    LiftPainter m_lift;
    QMargins m_extent;
    double m_liftProgress = 0.0;
    double m_clipRadius = 0.0;
};

} // namespace tavrik
