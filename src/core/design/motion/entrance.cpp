#include "core/design/motion/entrance.h"

#include "core/design/motion/motion_formulas.h"
#include "core/design/motion/motion_settings.h"
#include "core/design/motion/still_arrival.h"
#include "core/design/theme/design_tokens.h"

#include <QGraphicsEffect>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrik {

namespace {

// Draws the widget faded and moved down; gone once the entrance is over. The widget is drawn
// into a picture once, when the fade begins, and that picture moves: rendering the widget (and
// all it holds) again on every frame cost as much as building the screen. What changes inside
// during the fade shows when it ends; a new size takes a new picture.
class EntranceEffect : public QGraphicsEffect
{
public:
    using QGraphicsEffect::QGraphicsEffect;

    void set(double opacity, double offset)
    {
        m_opacity = opacity;
        m_offset = offset;
        update();
    }
    void setMaxOffset(double offset)
    {
        if (qFuzzyCompare(offset + 1.0, m_maxOffset + 1.0))
            return;
        m_maxOffset = offset;
        updateBoundingRect();
    }
    void dropSnapshot() { m_snapshot = QPixmap(); }

    QRectF boundingRectFor(const QRectF &rect) const override
    {
        return rect.adjusted(0, 0, 0, m_maxOffset);
    }

protected:
    void draw(QPainter *painter) override
    {
        // The entrance ends at once for a child taller than the surface (see Entrance): until
        // it has, nothing is drawn rather than the whole child into one picture.
        if (sourceBoundingRect(Qt::DeviceCoordinates).height() > painter->device()->height())
            return;
        if (m_opacity <= 0.0)
            return;
        if (m_snapshot.isNull())
            m_snapshot = sourcePixmap(Qt::LogicalCoordinates, &m_origin, NoPad);
        painter->save();
        painter->setOpacity(m_opacity);
        painter->drawPixmap(QPointF(m_origin.x(), m_origin.y() + m_offset), m_snapshot);
        painter->restore();
    }

private:
    double m_opacity = 0.0;
    double m_offset = 0.0;
    double m_maxOffset = 0.0;
    QPixmap m_snapshot;
    QPoint m_origin;
};

} // namespace

Entrance::Entrance(QWidget *child, int index, QWidget *parent)
    : QWidget(parent)
    , m_child(child)
    , m_index(index)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    m_delay.setSingleShot(true);
    connect(&m_delay, &QTimer::timeout, &m_animation, [this] { m_animation.start(); });
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { apply(v.toDouble()); });
    connect(&m_animation, &QVariantAnimation::finished, this, [this] {
        apply(1.0);
        setGraphicsEffect(nullptr);
    });
}

bool Entrance::isPlaying() const
{
    return m_delay.isActive() || m_animation.state() == QAbstractAnimation::Running;
}

void Entrance::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_played) {
        m_played = true;
        start();
    }
}

bool Entrance::tallerThanWindow() const
{
    return height() > window()->height();
}

void Entrance::finish()
{
    m_delay.stop();
    m_animation.stop();
    m_progress = 1.0;
    setGraphicsEffect(nullptr);
}

void Entrance::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (graphicsEffect() && tallerThanWindow())
        finish();
    else if (auto *effect = static_cast<EntranceEffect *>(graphicsEffect()))
        effect->dropSnapshot();
}

void Entrance::start()
{
    const auto duration = motionOf(tokens::entranceDuration);
    if (duration.count() == 0 || tallerThanWindow() || StillArrival::holds(this)) {
        m_progress = 1.0;
        return;
    }
    auto *effect = new EntranceEffect(this);
    effect->setMaxOffset(motion::entranceOffset(height(), 0.0));
    setGraphicsEffect(effect);
    apply(0.0);
    m_animation.setDuration(static_cast<int>(duration.count()));
    m_delay.start(motion::entranceDelay(m_index));
}

void Entrance::apply(double v)
{
    if (graphicsEffect() && tallerThanWindow()) {
        finish();
        return;
    }
    m_progress = v;
    if (auto *effect = static_cast<EntranceEffect *>(graphicsEffect())) {
        // The height is final only once the layout has run, which may be after the first frame.
        effect->setMaxOffset(motion::entranceOffset(height(), 0.0));
        effect->set(v, motion::entranceOffset(height(), v));
    }
}

} // namespace tavrik
