#include "core/design/theme/tool_button_style.h"

#include "core/design/theme/color_math.h"
#include "core/design/theme/surface_colors.h"

#include <QPainter>
#include <QStyleOptionToolButton>
#include <QToolButton>

namespace tavrik {

namespace {

constexpr int minimumSide = 40;

const QToolButton *toolButton(const QWidget *widget)
{
    return qobject_cast<const QToolButton *>(widget);
}

// A menu that opens at once on a click needs no arrow: the button's glyph says that it opens.
// A menu that waits for a long press, or has an arrow part of its own, is left to Fusion.
bool hasMenuArrow(const QStyleOptionToolButton &option)
{
    using Feature = QStyleOptionToolButton::ToolButtonFeature;
    if (option.features & Feature::MenuButtonPopup)
        return true;
    return (option.features & Feature::HasMenu) && (option.features & Feature::PopupDelay);
}

void drawOverlay(const QStyleOptionToolButton &option, QPainter *painter, const ColorScheme &c)
{
    if (!(option.state & QStyle::State_Enabled))
        return;
    double opacity = 0;
    if (option.state & QStyle::State_Sunken)
        opacity = 0.10;
    else if (option.state & QStyle::State_MouseOver)
        opacity = 0.08;
    if (opacity == 0)
        return;
    // Round in a square button; a button widened by a count badge gets round ends.
    const double radius = std::min(option.rect.width(), option.rect.height()) / 2.0;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(color::withOpacity(c.onSurface, opacity));
    painter->drawRoundedRect(QRectF(option.rect), radius, radius);
    painter->restore();
}

} // namespace

bool ToolButtonStyle::drawPrimitive(const QStyle &, QStyle::PrimitiveElement element,
                                    const QStyleOption *, QPainter *, const QWidget *widget) const
{
    // No raised panel: a tool button shows only its label until hovered or pressed.
    return element == QStyle::PE_PanelButtonTool && toolButton(widget);
}

bool ToolButtonStyle::drawComplexControl(const QStyle &base, QStyle::ComplexControl control,
                                         const QStyleOptionComplex *option, QPainter *painter,
                                         const QWidget *widget) const
{
    const auto *tool = qstyleoption_cast<const QStyleOptionToolButton *>(option);
    if (control != QStyle::CC_ToolButton || !tool || !toolButton(widget) || hasMenuArrow(*tool))
        return false;
    const ColorScheme &colors = colorsOn(widget);
    drawOverlay(*tool, painter, colors);
    QStyleOptionToolButton label = *tool;
    // The overlay shows the press: the label does not move.
    label.state &= ~(QStyle::State_Sunken | QStyle::State_On);
    label.palette.setColor(QPalette::ButtonText, colors.onSurfaceVariant);
    base.drawControl(QStyle::CE_ToolButtonLabel, &label, painter, widget);
    return true;
}

std::optional<QSize> ToolButtonStyle::sizeFromContents(const QStyle &base,
                                                       QStyle::ContentsType type,
                                                       const QStyleOption *option,
                                                       const QSize &contentsSize,
                                                       const QWidget *widget) const
{
    if (type != QStyle::CT_ToolButton || !toolButton(widget))
        return std::nullopt;
    return base.sizeFromContents(type, option, contentsSize, widget)
        .expandedTo(QSize(minimumSide, minimumSide));
}

} // namespace tavrik
