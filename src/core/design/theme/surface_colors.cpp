#include "core/design/theme/surface_colors.h"

#include "core/design/theme/app_theme.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/theme_host.h"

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
        if (!surface.isEmpty())
            break; // a page or card of the theme's own
    }
    return theme.colors();
}

} // namespace tavrik
