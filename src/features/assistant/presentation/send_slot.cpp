/*
 * Draws one of three faces in a fixed square and animates the switch between them. setFace updates
 * what the user can do, remembers the old face and starts m_change, whose value tells paintEvent
 * how far to shrink the old face and grow the new one. A second animation, m_cycle, drives the
 * busy dots; followFace alone starts it, according to the face, visibility and the reduced motion
 * setting. Both animations only request repaints, and all drawing goes through paintFace.
 */
#include "features/assistant/presentation/send_slot.h"

#include "core/design/motion/motion_formulas.h"
#include "core/design/motion/motion_settings.h"
#include "core/design/theme/color_math.h"
#include "core/design/theme/design_tokens.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/icon_painter.h"
#include "core/design/theme/theme_host.h"

#include <QPainter>

namespace tavrik {

using namespace std::chrono_literals;

namespace {
constexpr auto changeDuration = 200ms;
constexpr double buttonDiameter = 40;
constexpr double dotDiameter = 5;
constexpr double dotGap = 3;
constexpr int busySize = 20;
} // namespace

SendSlot::SendSlot(QWidget *parent)
    : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("chatSendSlot"));
    setFixedSize(slotSize, slotSize);
    setCursor(Qt::PointingHandCursor);
    m_change.setStartValue(0.0);
    m_change.setEndValue(1.0);
    connect(&m_change, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_transition = v.toDouble();
        update();
    });
    m_cycle.setStartValue(0.0);
    m_cycle.setEndValue(1.0);
    m_cycle.setDuration(int(tokens::busyCycle.count()));
    // The pulse loops without end, so it runs until followFace or hideEvent stops it.
    m_cycle.setLoopCount(-1);
    connect(&m_cycle, &QVariantAnimation::valueChanged, this, [this] { update(); });
    // A change of the motion setting takes effect at once, even in the middle of a busy spell.
    connect(&MotionSettings::instance(), &MotionSettings::reducedMotionChanged, this,
            &SendSlot::followFace);
    // The face is already empty, so this takes the short way through setFace: it disables the
    // button and its focus without starting a change.
    setFace(Face::empty);
}

void SendSlot::setTexts(const QString &send, const QString &thinking)
{
    m_send = send;
    m_thinking = thinking;
    // Only the send face has a tooltip. The empty face keeps the send text as its accessible name.
    setToolTip(m_face == Face::send ? m_send : QString());
    setAccessibleName(m_face == Face::busy ? m_thinking : m_send);
}

void SendSlot::setFace(Face face)
{
    // Done before the check for an unchanged face, because the constructor relies on it to set up
    // the initial state.
    setEnabled(face == Face::send);
    setFocusPolicy(face == Face::send ? Qt::StrongFocus : Qt::NoFocus);
    if (face == m_face) {
        followFace();
        return;
    }
    // Only the face being left is remembered. If busy gives way to send and then to empty halfway,
    // send shrinks from full size and the busy dots are gone at once.
    m_previous = m_face;
    m_face = face;
    // The tooltip and accessible name depend on m_face, so they are refreshed after it changes.
    setTexts(m_send, m_thinking);
    m_change.stop();
    const auto duration = motionOf(changeDuration);
    if (duration.count() == 0) {
        m_transition = 1.0;
    } else {
        m_change.setDuration(int(duration.count()));
        m_change.start();
    }
    followFace();
    update();
}

void SendSlot::followFace()
{
    // The dots pulse only while they can be seen and motion is allowed. A running pulse is not
    // restarted, as that would make the dots jump back to the start of their cycle.
    const bool cycle =
        m_face == Face::busy && isVisible() && !MotionSettings::instance().reducedMotion();
    if (cycle && m_cycle.state() != QAbstractAnimation::Running)
        m_cycle.start();
    else if (!cycle)
        m_cycle.stop();
    update();
}

void SendSlot::showEvent(QShowEvent *event)
{
    QAbstractButton::showEvent(event);
    followFace();
}

void SendSlot::hideEvent(QHideEvent *event)
{
    QAbstractButton::hideEvent(event);
    // Without this the endless pulse would keep ticking, and asking for repaints, behind a hidden
    // widget. showEvent resumes it if the face is still busy.
    m_cycle.stop();
}

void SendSlot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Halfway, at 0.5, the ease-in curve gives 0.125, so the old face is at 0.875; the ease-out
    // curve gives 0.875 for the new one too. The new face is painted last and lies on top.
    if (m_transition < 1.0) {
        // The outgoing face shrinks (ease-in) while the new one grows (ease-out).
        paintFace(painter, m_previous,
                  1.0 - QEasingCurve(QEasingCurve::InCubic).valueForProgress(m_transition));
    }
    paintFace(painter, m_face, QEasingCurve(QEasingCurve::OutCubic).valueForProgress(m_transition));
}

void SendSlot::paintFace(QPainter &painter, Face face, double scale)
{
    // A scale of zero would give the painter a transform that cannot be inverted, and there is
    // nothing to see anyway.
    if (face == Face::empty || scale <= 0.0)
        return;
    const AppTheme &theme = ThemeHost::current();
    const ColorScheme &colors = theme.colors();
    painter.save();
    const QPointF centre = QRectF(rect()).center();
    // Moving the centre to the origin and back makes the face scale about its middle rather than
    // the top left corner.
    painter.translate(centre);
    painter.scale(scale, scale);
    painter.translate(-centre);
    painter.setPen(Qt::NoPen);
    if (face == Face::busy) {
        // Three dots of 5 and two gaps of 3 make 21, but the offset is half of at most 20. With
        // the centre at 24 the dots start at 14, 22 and 30.
        const double row = 3 * dotDiameter + 2 * dotGap;
        const double left = centre.x() - std::min<double>(row, busySize) / 2;
        const double cycle = m_cycle.currentValue().toDouble();
        // When the pulse is not running, the dots are drawn at full opacity rather than frozen at
        // some faint point of the cycle.
        const bool still = m_cycle.state() != QAbstractAnimation::Running;
        for (int i = 0; i < 3; ++i) {
            painter.setBrush(color::withOpacity(colors.onSurfaceVariant,
                                                still ? 1.0 : motion::busyDotOpacity(cycle, i)));
            painter.drawEllipse(QRectF(left + i * (dotDiameter + dotGap),
                                       centre.y() - dotDiameter / 2, dotDiameter, dotDiameter));
        }
    } else {
        const QRectF circle(centre.x() - buttonDiameter / 2, centre.y() - buttonDiameter / 2,
                            buttonDiameter, buttonDiameter);
        QColor fill = colors.primary;
        if (isDown())
            fill = fill.darker(110);
        else if (underMouse())
            fill = fill.lighter(108);
        painter.setBrush(fill);
        painter.drawEllipse(circle);
        paintIcon(painter, circle, glyph::arrowUpward, 24, colors.onPrimary);
        if (hasFocus()) {
            // The keyboard focus ring, outside the button.
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(colors.primary, 2));
            // The ring's radius is 23 and half its pen is 1, so it reaches 24 px from the centre,
            // exactly the edge of the 48 px slot.
            painter.drawEllipse(circle.adjusted(-3, -3, 3, 3));
        }
    }
    painter.restore();
}

} // namespace tavrik
