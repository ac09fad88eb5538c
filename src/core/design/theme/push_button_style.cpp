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

// The text and inverse buttons, which have no fill to hold their label, keep less room around it.
constexpr int bareButtonPadding = 12;

const QPushButton *pushButton(const QWidget *widget)
{
    return qobject_cast<const QPushButton *>(widget);
}

ButtonState stateOf(const QStyleOption &option)
{
    if (!(option.state & QStyle::State_Enabled))
        return ButtonState::disabled;
    if (option.state & QStyle::State_Sunken)
        return ButtonState::pressed;
    if (option.state & QStyle::State_MouseOver)
        return ButtonState::hover;
    return ButtonState::normal;
}

int borderWidth(const QWidget *button)
{
    const ButtonVariant variant = buttonVariantOf(button);
    return variant == ButtonVariant::outlined || variant == ButtonVariant::dangerOutlined ? 1 : 0;
}

// The room around the label, border included; a button may ask for other room before it, for
// what it shows there itself (a spinner).
QMargins padding(const QWidget *button)
{
    const ButtonVariant variant = buttonVariantOf(button);
    const int side = variant == ButtonVariant::text || variant == ButtonVariant::inverse
                         ? bareButtonPadding
                         : tokens::buttonHorizontalPadding;
    const QVariant leading = button->property(design::buttonLeadingRoom);
    const int border = borderWidth(button);
    return {(leading.isValid() ? leading.toInt() : side) + border, border, side + border, border};
}

QRect contentsRect(const QStyleOption &option, const QWidget *button)
{
    return QStyle::visualRect(option.direction, option.rect,
                              option.rect.marginsRemoved(padding(button)));
}

void drawBevel(const QStyleOption &option, QPainter *painter, const QWidget *button)
{
    const ButtonLook look = ButtonLook::of(button, stateOf(option));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    if (look.fill.alpha() > 0) {
        painter->setBrush(look.fill);
        painter->drawRoundedRect(QRectF(option.rect), tokens::controlRadius, tokens::controlRadius);
    }
    if (look.hasBorder()) {
        // The 1 px line lies inside the button, on whole pixels.
        constexpr double half = 0.5;
        painter->setPen(QPen(look.border, 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(option.rect).adjusted(half, half, -half, -half),
                                 tokens::controlRadius - half, tokens::controlRadius - half);
    }
    painter->restore();
}

void drawLabel(const QStyle &base, const QStyleOptionButton &option, QPainter *painter,
               const QWidget *button)
{
    QStyleOptionButton inked = option;
    inked.palette.setColor(QPalette::ButtonText, ButtonLook::of(button, stateOf(option)).ink);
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
    const QMargins room = padding(button);
    return QSize(
        contentsSize.width() + room.left() + room.right(),
        std::max(contentsSize.height() + room.top() + room.bottom(), tokens::buttonHeight));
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
