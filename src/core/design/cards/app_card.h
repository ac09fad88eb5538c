#pragma once

#include "core/design/controls/hover_tracking.h"
#include "core/design/motion/app_pressable.h"

#include <QMargins>
#include <QWidget>

#include <functional>

namespace tavrik {

// The card every list row and panel sits in: the theme's card fill with radius 12 (and a 1 px
// border inside the edge in the dark theme), or, when selected, the highest surface container
// with a 2 px primary border. With a tap action it shows hover and press states, runs the action
// on click or Enter/Space, and shrinks to 0.97 while pressed. In the light theme it casts the
// resting or pressed two-layer shadow.
class AppCard : public HoverTracking<QWidget>
{
    Q_OBJECT
public:
    using Action = std::function<void()>;

    explicit AppCard(QWidget *child, Action onTap = {}, QMargins padding = {16, 16, 16, 16},
                     bool selected = false, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    void setOnTap(Action onTap);
    bool isTappable() const { return static_cast<bool>(m_onTap); }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    AppPressable &pressable() const { return *m_pressable; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void followTheme();

    QWidget *m_child;
    Action m_onTap;
    QMargins m_padding;
    bool m_selected;
    bool m_pressedInside = false;
    AppPressable *m_pressable;
};

} // namespace tavrik
