#include "core/design/theme/theme_style.h"

#include "core/design/theme/surface_colors.h"

#include <QStyleFactory>
#include <QWidget>

namespace tavrik {

ThemeStyle::ThemeStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

void ThemeStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    fillSurface(widget);
}

void ThemeStyle::fillSurface(QWidget *widget)
{
    // Filled from the palette rather than by the style sheet: Qt takes only a widget that
    // fills itself in an opaque colour for opaque. What stands on the surface sees its colour
    // as the window's.
    const std::optional<QColor> fill = wholeSurfaceFill(widget);
    if (!fill)
        return;
    // A page's colour is the window's already: only a surface in another colour is given a
    // palette of its own, which every widget inside it is then told of.
    if (widget->palette().color(QPalette::Window) != *fill) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, *fill);
        widget->setPalette(palette);
    }
    widget->setBackgroundRole(QPalette::Window);
    widget->setAutoFillBackground(true);
}

} // namespace tavrik
