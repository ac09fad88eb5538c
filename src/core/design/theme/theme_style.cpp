#include "core/design/theme/theme_style.h"

#include "core/design/theme/design_properties.h"
#include "core/design/theme/theme_host.h"

#include <QStyleFactory>
#include <QWidget>

#include <optional>

namespace tavrik {

namespace {

// The colour of a surface painted whole, edge to edge, in one opaque colour.
std::optional<QColor> surfaceFill(const QWidget *widget)
{
    const QString surface = widget->property(design::surface).toString();
    const AppTheme &theme = ThemeHost::current();
    if (surface == QLatin1String("page"))
        return theme.colors().surface;
    if (surface == QLatin1String("card"))
        return theme.components().cardFill;
    if (surface == QLatin1String("navigation"))
        return theme.components().navigationBackground;
    return std::nullopt;
}

} // namespace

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
    const std::optional<QColor> fill = surfaceFill(widget);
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
