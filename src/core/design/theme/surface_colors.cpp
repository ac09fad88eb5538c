/*
 * Finds out what a widget stands on by climbing its parents and reading their design::surface
 * property, then answers with the colours to draw in or the colour that lies behind. Both climbs
 * begin at the widget itself and end at its window, so a dialog does not take on the surface of
 * the widget that owns it.
 */
#include "core/design/theme/surface_colors.h"

#include "core/design/theme/app_theme.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/theme_host.h"

#include <QDialog>
#include <QWidget>

namespace tavrik {

const ColorScheme &colorsOf(Brightness brightness)
{
    // Derived once: the text scale changes no colour.
    static const ColorScheme light = AppTheme::light().colors();
    static const ColorScheme dark = AppTheme::dark().colors();
    return brightness == Brightness::dark ? dark : light;
}

const ColorScheme &colorsOn(const QWidget *widget)
{
    const AppTheme &theme = ThemeHost::current();
    for (const QWidget *w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        const QString surface = w->property(design::surface).toString();
        if (surface == QLatin1String("brand"))
            return colorsOf(Brightness::dark);
        if (surface == QLatin1String("inverse"))
            return colorsOf(theme.isDark() ? Brightness::light : Brightness::dark);
        // The nearest mark decides: a label in a card that lies on a brand surface gets the
        // theme's colours, not the dark ones.
        if (!surface.isEmpty())
            break; // a page or card of the theme's own
    }
    return theme.colors();
}

QColor brandSurfaceColor()
{
    return {0x2B, 0x38, 0x2A};
}

// The widget is read at once and must not be null, whereas the two climbing functions accept null
// and answer with the theme's own colours.
std::optional<QColor> wholeSurfaceFill(const QWidget *widget)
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

QColor surfaceColorBehind(const QWidget *widget)
{
    const AppTheme &theme = ThemeHost::current();
    for (const QWidget *w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        // Marks are looked at before the dialog and window cases, so a dialog marked as a page has
        // the page's colour behind its content. A mark with no colour known here does not end the
        // climb.
        if (const std::optional<QColor> fill = wholeSurfaceFill(w))
            return *fill;
        const QString surface = w->property(design::surface).toString();
        if (surface == QLatin1String("brand"))
            return brandSurfaceColor();
        if (surface == QLatin1String("inverse"))
            return theme.colors().inverseSurface;
        if (qobject_cast<const QDialog *>(w))
            return theme.colors().dialogBackground;
        if (w->isWindow())
            return w->palette().color(QPalette::Window);
    }
    return theme.colors().surface;
}

} // namespace tavrik
