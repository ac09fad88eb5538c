#pragma once

#include "core/design/motion/pressable_effect.h"

#include <QObject>
#include <QPointer>
#include <QVariantAnimation>

#include <optional>

class QWidget;

namespace tavrik {

// Press feedback for a widget: while the pointer is down on it, the widget shrinks to the
// pressed scale (and its lift decoration, if any, changes to the pressed look); both animate
// over motionOf(100 ms) on an ease-in-out cubic curve. Without a tap action nothing reacts and
// the lift keeps its resting look. The pointer events still reach the widget.
class AppPressable : public QObject
{
    Q_OBJECT
public:
    struct Lift
    {
        PressableEffect::LiftPainter painter;
        QMargins extent;
    };

    AppPressable(QWidget *target, std::optional<Lift> lift, bool tappable,
                 double pressedScale = 0.97);

    void setTappable(bool tappable);
    void setLift(std::optional<Lift> lift);
    void setClipRadius(double radius);

    bool isPressed() const { return m_pressed; }
    double currentScale() const { return m_effect->scale(); }
    double liftProgress() const { return m_effect->liftProgress(); }

Q_SIGNALS:
    void pressedChanged(bool pressed);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setPressed(bool pressed);

    QPointer<QWidget> m_target;
    PressableEffect *m_effect;
    QVariantAnimation m_animation; // 0 resting … 1 pressed
    bool m_tappable;
    double m_pressedScale;
    bool m_pressed = false;
};

} // namespace tavrik
