#include "core/design/theme/tool_tip_style.h"

#include "core/design/theme/app_theme.h"
#include "core/design/theme/theme_host.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>
#include <QToolTip>
#include <QWidget>

namespace tavrik {

namespace {

constexpr int cornerRadius = 4;
// The tip's text keeps this margin on every side (the label adds 1 px to it), and the sides
// have more room from the tip's own contents margins.
constexpr int frameWidth = 8;
constexpr QMargins contentsMargins(8, 4, 8, 4);

bool isToolTip(const QWidget *widget)
{
    return widget && widget->inherits("QTipLabel");
}

} // namespace

void ToolTipStyle::applyTheme(const AppTheme &theme) const
{
    QPalette palette = theme.palette();
    // The window under the rounded panel shows at its corners: in the panel's colour too.
    palette.setColor(QPalette::Window, theme.colors().inverseSurface);
    palette.setColor(QPalette::ToolTipBase, theme.colors().inverseSurface);
    palette.setColor(QPalette::ToolTipText, theme.colors().onInverseSurface);
    QToolTip::setPalette(palette);
    QToolTip::setFont(theme.font(TextRole::bodySmall));
}

void ToolTipStyle::followTheme(QWidget *widget, const AppTheme &theme) const
{
    // A tip still shown (or fading) when the theme changes was sized for this font: it keeps it,
    // whatever the application's font became meanwhile.
    if (isToolTip(widget))
        widget->setFont(theme.font(TextRole::bodySmall));
}

void ToolTipStyle::polish(QWidget *widget) const
{
    if (isToolTip(widget))
        widget->setContentsMargins(contentsMargins);
}

void ToolTipStyle::unpolish(QWidget *widget) const
{
    if (isToolTip(widget))
        widget->setContentsMargins({});
}

bool ToolTipStyle::drawPrimitive(const QStyle &, QStyle::PrimitiveElement element,
                                 const QStyleOption *option, QPainter *painter,
                                 const QWidget *) const
{
    if (element != QStyle::PE_PanelTipLabel)
        return false;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(ThemeHost::current().colors().inverseSurface);
    painter->drawRoundedRect(QRectF(option->rect), cornerRadius, cornerRadius);
    painter->restore();
    return true;
}

std::optional<int> ToolTipStyle::pixelMetric(const QStyle &, QStyle::PixelMetric metric,
                                             const QStyleOption *, const QWidget *) const
{
    if (metric == QStyle::PM_ToolTipLabelFrameWidth)
        return frameWidth;
    return std::nullopt;
}

} // namespace tavrik
