#include "core/design/theme/push_button_style.h"

#include "core/design/theme/app_theme.h"
#include "core/design/theme/button_look.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/design_tokens.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyleOptionButton>

namespace tavrik {

namespace {

// The text and inverse buttons, which have no fill to hold their label, keep less room around
// it; so do the segments of a segmented choice, which stand side by side.
constexpr int narrowPadding = 12;
constexpr int segmentHeight = 40;

const QPushButton *pushButton(const QWidget *widget)
{
    return qobject_cast<const QPushButton *>(widget);
}

ButtonState stateOf(const QStyleOption &option, const QWidget *button)
{
    if (!(option.state & QStyle::State_Enabled))
        return ButtonState::disabled;
    // A chosen segment shows that it is chosen, under the pointer too.
    if (option.state & QStyle::State_On && buttonVariantOf(button) == ButtonVariant::segment)
        return ButtonState::checked;
    if (option.state & QStyle::State_Sunken)
        return ButtonState::pressed;
    if (option.state & QStyle::State_MouseOver)
        return ButtonState::hover;
    return ButtonState::normal;
}

// The outline of a button, and the room it keeps around its label.
struct Shape
{
    QMargins border;  // 1 on each side that shows a border line
    QMargins padding; // the label's room, border included
    int height = tokens::buttonHeight;
    bool pill = false;      // its rounded corners are half its height round, not 8 px
    bool roundLeft = true;  // its left corners are rounded
    bool roundRight = true; // its right corners are rounded
};

// Segments stand in a row whose ends are round, each drawing the line on its right: the first
// one draws the line on its left too.
Shape segmentShape(const QWidget *button, Qt::LayoutDirection direction)
{
    const QString position = button->property(design::segmentPosition).toString();
    bool first = position == QLatin1String("first") || position == QLatin1String("only");
    bool last = position == QLatin1String("last") || position == QLatin1String("only");
    if (direction == Qt::RightToLeft)
        std::swap(first, last);
    Shape shape;
    shape.border = {first ? 1 : 0, 1, 1, 1};
    shape.padding = shape.border + QMargins(narrowPadding, 0, narrowPadding, 0);
    shape.height = segmentHeight;
    shape.pill = true;
    shape.roundLeft = first;
    shape.roundRight = last;
    return shape;
}

Shape shapeOf(const QWidget *button, Qt::LayoutDirection direction)
{
    const ButtonVariant variant = buttonVariantOf(button);
    if (variant == ButtonVariant::segment)
        return segmentShape(button, direction);
    Shape shape;
    if (variant == ButtonVariant::outlined || variant == ButtonVariant::dangerOutlined)
        shape.border = {1, 1, 1, 1};
    const int side = variant == ButtonVariant::text || variant == ButtonVariant::inverse
                         ? narrowPadding
                         : tokens::buttonHorizontalPadding;
    // A button may ask for other room before its label, for what it shows there itself (a
    // spinner); before is on the right in a right-to-left layout.
    const QVariant leading = button->property(design::buttonLeadingRoom);
    const int before = leading.isValid() ? leading.toInt() : side;
    shape.padding = shape.border + (direction == Qt::RightToLeft ? QMargins(side, 0, before, 0)
                                                                 : QMargins(before, 0, side, 0));
    return shape;
}

QRect contentsRect(const QStyleOption &option, const QWidget *button)
{
    return option.rect.marginsRemoved(shapeOf(button, option.direction).padding);
}

// Goes round one corner of `rect`, a quarter circle of `radius` from `start` degrees on (a
// square corner at `point` for none).
void corner(QPainterPath &path, const QRectF &rect, double radius, double start, Qt::Corner point)
{
    const QPointF points[] = {rect.topLeft(), rect.topRight(), rect.bottomLeft(),
                              rect.bottomRight()};
    if (radius <= 0) {
        path.lineTo(points[point]);
        return;
    }
    const QSizeF size(2 * radius, 2 * radius);
    QRectF circle(QPointF(), size);
    circle.moveCenter(points[point]);
    circle.translate(point == Qt::TopLeftCorner || point == Qt::BottomLeftCorner ? radius : -radius,
                     point == Qt::TopLeftCorner || point == Qt::TopRightCorner ? radius : -radius);
    path.arcTo(circle, start, -90);
}

// The outline of `rect` with its left and right corners rounded by those radii (0 for square).
QPainterPath outline(const QRectF &rect, double left, double right)
{
    QPainterPath path;
    path.moveTo(rect.left() + left, rect.top());
    corner(path, rect, right, 90, Qt::TopRightCorner);
    corner(path, rect, right, 0, Qt::BottomRightCorner);
    corner(path, rect, left, 270, Qt::BottomLeftCorner);
    corner(path, rect, left, 180, Qt::TopLeftCorner);
    path.closeSubpath();
    return path;
}

void drawBevel(const QStyleOption &option, QPainter *painter, const QWidget *button)
{
    const ButtonLook look = ButtonLook::of(button, stateOf(option, button));
    const Shape shape = shapeOf(button, option.direction);
    const QRectF box(option.rect);
    const double radius = shape.pill ? box.height() / 2 : tokens::controlRadius;
    const double left = shape.roundLeft ? radius : 0;
    const double right = shape.roundRight ? radius : 0;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setClipRect(option.rect, Qt::IntersectClip);
    painter->setPen(Qt::NoPen);
    if (look.fill.alpha() > 0) {
        painter->setBrush(look.fill);
        painter->drawPath(outline(box, left, right));
    }
    if (look.hasBorder()) {
        // The 1 px line lies inside the button, on whole pixels; a side with no line of its own
        // has it drawn just outside, where it is cut off.
        constexpr double half = 0.5;
        const QMarginsF inset(shape.border.left() ? half : -half, half, half, half);
        painter->setPen(QPen(look.border, 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(outline(box.marginsRemoved(inset), std::max(0.0, left - half),
                                  std::max(0.0, right - half)));
    }
    painter->restore();
}

void drawLabel(const QStyle &base, const QStyleOptionButton &option, QPainter *painter,
               const QWidget *button)
{
    QStyleOptionButton inked = option;
    inked.palette.setColor(QPalette::ButtonText,
                           ButtonLook::of(button, stateOf(option, button)).ink);
    base.drawControl(QStyle::CE_PushButtonLabel, &inked, painter, button);
}

} // namespace

void PushButtonStyle::applyTheme(const AppTheme &theme) const
{
    QApplication::setFont(theme.font(TextRole::labelLarge), "QPushButton");
}

bool PushButtonStyle::drawPrimitive(const QStyle &, QStyle::PrimitiveElement element,
                                    const QStyleOption *, QPainter *, const QWidget *widget) const
{
    // Keyboard focus on any button is shown by the focus ring alone, not by a dotted frame.
    return element == QStyle::PE_FrameFocusRect && qobject_cast<const QAbstractButton *>(widget);
}

bool PushButtonStyle::drawControl(const QStyle &base, QStyle::ControlElement element,
                                  const QStyleOption *option, QPainter *painter,
                                  const QWidget *widget) const
{
    const QPushButton *button = pushButton(widget);
    if (!button)
        return false;
    switch (element) {
    case QStyle::CE_PushButton:
        // Whole here: Fusion would lay the label out in its own contents rectangle, not in ours,
        // and add a focus frame.
        if (const auto *buttonOption = qstyleoption_cast<const QStyleOptionButton *>(option)) {
            drawBevel(*option, painter, button);
            QStyleOptionButton label = *buttonOption;
            label.rect = contentsRect(*option, button);
            drawLabel(base, label, painter, button);
            return true;
        }
        return false;
    case QStyle::CE_PushButtonBevel:
        drawBevel(*option, painter, button);
        return true;
    case QStyle::CE_PushButtonLabel:
        if (const auto *buttonOption = qstyleoption_cast<const QStyleOptionButton *>(option)) {
            drawLabel(base, *buttonOption, painter, button);
            return true;
        }
        return false;
    default:
        return false;
    }
}

std::optional<QRect> PushButtonStyle::subElementRect(const QStyle &, QStyle::SubElement element,
                                                     const QStyleOption *option,
                                                     const QWidget *widget) const
{
    const QPushButton *button = pushButton(widget);
    if (!button || element != QStyle::SE_PushButtonContents)
        return std::nullopt;
    return contentsRect(*option, button);
}

std::optional<QSize> PushButtonStyle::sizeFromContents(const QStyle &, QStyle::ContentsType type,
                                                       const QStyleOption *,
                                                       const QSize &contentsSize,
                                                       const QWidget *widget) const
{
    const QPushButton *button = pushButton(widget);
    if (!button || type != QStyle::CT_PushButton)
        return std::nullopt;
    const Shape shape = shapeOf(button, button->layoutDirection());
    const QMargins room = shape.padding;
    return QSize(contentsSize.width() + room.left() + room.right(),
                 std::max(contentsSize.height() + room.top() + room.bottom(), shape.height));
}

std::optional<int> PushButtonStyle::pixelMetric(const QStyle &, QStyle::PixelMetric metric,
                                                const QStyleOption *, const QWidget *widget) const
{
    if (!pushButton(widget))
        return std::nullopt;
    switch (metric) {
    // The label stays where it is on press: the fill shows the press.
    case QStyle::PM_ButtonShiftHorizontal:
    case QStyle::PM_ButtonShiftVertical:
    case QStyle::PM_ButtonMargin:
    case QStyle::PM_DefaultFrameWidth:
    case QStyle::PM_ButtonDefaultIndicator:
        return 0;
    default:
        return std::nullopt;
    }
}

} // namespace tavrik
