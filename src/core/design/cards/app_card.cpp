/*
 * Draws a rounded card and turns clicks and keys into its tap action. Whether an action is set
 * decides the focus policy, cursor, state layer and input handling, so setOnTap refreshes what
 * depends on it. A left press is remembered and runs the action on release inside the card, while
 * Enter and Space run it at once. The AppPressable supplies the pressed state, the clip and the
 * shadow, which followTheme sets again when the palette or style changes.
 */
#include "core/design/cards/app_card.h"

#include "core/design/cards/card_shadow.h"
#include "core/design/theme/color_math.h"
#include "core/design/theme/design_tokens.h"
#include "core/design/theme/theme_host.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tavrik {

namespace {

constexpr double pressedScale = 0.97;

AppPressable::Lift lift()
{
    const int e = CardShadow::extent();
    return {&CardShadow::paint, QMargins(e, e, e, e)};
}

} // namespace

// m_pressable is declared after m_onTap, so isTappable() already sees the action while the members
// are initialised.
AppCard::AppCard(QWidget *child, Action onTap, QMargins padding, bool selected, QWidget *parent)
    : HoverTracking(parent)
    , m_child(child)
    , m_onTap(std::move(onTap))
    , m_padding(padding)
    , m_selected(selected)
    , m_pressable(new AppPressable(this, std::nullopt, isTappable(), pressedScale))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding);
    if (child)
        layout->addWidget(child);
    // Content that reaches into the corners is clipped to the rounded shape.
    const int inset = std::min({padding.left(), padding.top(), padding.right(), padding.bottom()});
    // The smallest padding decides: {16, 16, 16, 8} gives 8, below the radius of 12, and turns
    // clipping on, while the default of 16 all round leaves it off.
    if (inset < tokens::cardRadius)
        m_pressable->setClipRadius(tokens::cardRadius);
    setOnTap(m_onTap);
    connect(m_pressable, &AppPressable::pressedChanged, this, qOverload<>(&QWidget::update));
    followTheme();
}

void AppCard::setOnTap(Action onTap)
{
    m_onTap = std::move(onTap);
    m_pressable->setTappable(isTappable());
    // Keyboard focus only: a click does not leave the card marked as focused.
    setFocusPolicy(isTappable() ? Qt::TabFocus : Qt::NoFocus);
    setCursor(isTappable() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void AppCard::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

void AppCard::followTheme()
{
    // Only light-theme cards cast a shadow.
    if (ThemeHost::current().isDark())
        m_pressable->setLift(std::nullopt);
    else
        m_pressable->setLift(lift());
}

void AppCard::paintEvent(QPaintEvent *)
{
    const AppTheme &theme = ThemeHost::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double r = tokens::cardRadius;
    const QRectF box = QRectF(rect());
    QPainterPath shape;
    shape.addRoundedRect(box, r, r);
    painter.fillPath(shape, m_selected ? theme.colors().surfaceContainerHighest
                                       : theme.components().cardFill);
    if (isTappable()) {
        // The state layer stands in for the ink ripple: 8 % on hover, 10 % pressed or focused.
        double layer = 0.0;
        // Press and focus are tested first, so they win over hover and the two layers do not add
        // up.
        if (m_pressable->isPressed() || hasFocus())
            layer = 0.10;
        else if (isHovered())
            layer = 0.08;
        if (layer > 0)
            painter.fillPath(shape, color::withOpacity(theme.colors().onSurface, layer));
    }
    if (m_selected) {
        painter.setPen(QPen(theme.colors().primary, 2));
        painter.setBrush(Qt::NoBrush);
        // A pen is centred on its path, so moving the path in by half the pen width, 1 of 2 px,
        // keeps the stroke inside the card. The radius shrinks by the same amount, from 12 to 11.
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), r - 1, r - 1);
    } else if (theme.components().cardBorder) {
        painter.setPen(QPen(*theme.components().cardBorder, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), r - 0.5, r - 0.5);
    }
}

void AppCard::mousePressEvent(QMouseEvent *event)
{
    if (isTappable() && event->button() == Qt::LeftButton) {
        m_pressedInside = true;
        update();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void AppCard::mouseReleaseEvent(QMouseEvent *event)
{
    const bool tap = m_pressedInside && event->button() == Qt::LeftButton &&
                     rect().contains(event->position().toPoint());
    // Cleared before the action runs, because no member may be touched once the action has
    // possibly deleted the card.
    m_pressedInside = false;
    update();
    if (tap && m_onTap) {
        event->accept();
        // A copy: the action may close the page and this card with it.
        const Action action = m_onTap;
        action();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void AppCard::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Auto-repeat is left out so that holding the key down runs the action once.
    if (isTappable() && !event->isAutoRepeat() &&
        (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        event->accept();
        // Copied for the same reason as in mouseReleaseEvent.
        const Action action = m_onTap;
        action();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AppCard::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        followTheme();
}

} // namespace tavrik
