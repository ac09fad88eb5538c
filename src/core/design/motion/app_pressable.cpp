/*
 * Turns the mouse events of a widget into a press state and animates a graphics effect between
 * rest and pressed. The event filter decides when a press begins or ends, and setPressed is the
 * one place that changes the state, runs the animation and emits the signal. The effect keeps the
 * progress, from which a reversed animation continues.
 */
#include "core/design/motion/app_pressable.h"

#include "core/design/motion/motion_settings.h"
#include "core/design/theme/design_tokens.h"

#include <QMouseEvent>
#include <QWidget>

namespace tavrik {

AppPressable::AppPressable(QWidget *target, std::optional<Lift> lift, bool tappable,
                           double pressedScale)
    : QObject(target)
    , m_target(target)
    , m_effect(new PressableEffect(target))
    , m_tappable(tappable)
    , m_pressedScale(pressedScale)
{
    // The widget owns its single graphics effect: setting another one on it would delete m_effect,
    // which this object keeps using.
    target->setGraphicsEffect(m_effect);
    target->installEventFilter(this);
    setLift(std::move(lift));
    m_animation.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        const double pressed = v.toDouble();
        // Half pressed with a pressed scale of 0.97 gives 1 - 0.03 × 0.5 = 0.985.
        m_effect->setScale(1.0 + (m_pressedScale - 1.0) * pressed);
        m_effect->setLiftProgress(pressed);
    });
}

void AppPressable::setTappable(bool tappable)
{
    // The filter ignores events once this is false, so a release would go unnoticed; the press is
    // therefore ended here.
    m_tappable = tappable;
    if (!tappable)
        setPressed(false);
}

void AppPressable::setLift(std::optional<Lift> lift)
{
    if (lift)
        m_effect->setLift(std::move(lift->painter), lift->extent);
    else
        m_effect->setLift({}, {});
}

void AppPressable::setClipRadius(double radius)
{
    m_effect->setClipRadius(radius);
}

bool AppPressable::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_target || !m_tappable)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            setPressed(true);
        break;
    // Moving back onto the widget does not press it again; that takes a new button press.
    case QEvent::MouseMove:
        // Dragging off the widget cancels the tap.
        if (m_pressed &&
            !m_target->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
            setPressed(false);
        break;
    case QEvent::MouseButtonRelease:
    // Hiding or disabling the widget can end a press without a release ever arriving.
    case QEvent::Hide:
    case QEvent::EnabledChange:
        setPressed(false);
        break;
    default:
        break;
    }
    return false;
}

void AppPressable::setPressed(bool pressed)
{
    if (pressed == m_pressed)
        return;
    m_pressed = pressed;
    const double target = pressed ? 1.0 : 0.0;
    const auto duration = motionOf(tokens::pressDuration);
    m_animation.stop();
    if (duration.count() == 0) {
        m_effect->setScale(1.0 + (m_pressedScale - 1.0) * target);
        m_effect->setLiftProgress(target);
    } else {
        // Starts from the progress reached, so a release at 0.4 runs from 0.4 to 0 without a jump.
        const double from = m_effect->liftProgress();
        m_animation.setStartValue(from);
        m_animation.setEndValue(target);
        m_animation.setDuration(static_cast<int>(duration.count()));
        m_animation.start();
    }
    Q_EMIT pressedChanged(pressed);
}

} // namespace tavrik
