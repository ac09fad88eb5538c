#pragma once

#include "core/design/theme/app_typography.h"
#include "core/design/theme/color_scheme.h"
#include "core/design/theme/component_colors.h"
#include "core/design/theme/status_colors.h"

#include <QPalette>
#include <QString>

#include <optional>

namespace tavrik {

// The border of a text field that does not have focus.
struct FieldBorder
{
    int radius = 8;
    int width = 1;
    QColor color;
};

// One of the two fixed themes at a text scale: the colour scheme, the component colours, the
// type scale and the status colours, plus the Qt palette made from them. An
// immutable value; the root view installs one through ThemeHost.
class AppTheme
{
public:
    // The text scale is clamped to 1.0 … 1.6, the range the application supports.
    static AppTheme light(double textScale = 1.0);
    static AppTheme dark(double textScale = 1.0);
    static AppTheme of(Brightness brightness, double textScale = 1.0);

    static FieldBorder fieldBorder(bool isDark);

    Brightness brightness() const { return m_scheme.brightness; }
    bool isDark() const { return brightness() == Brightness::dark; }
    double textScale() const { return m_textScale; }
    const ColorScheme &colors() const { return m_scheme; }
    const ComponentColors &components() const { return m_components; }
    const TextTheme &textTheme() const { return m_textTheme; }
    const TextStyle &textStyle(TextRole role) const { return m_textTheme[role]; }
    QFont font(TextRole role) const { return m_textTheme[role].font(m_textScale); }
    double lineHeight(TextRole role) const { return m_textTheme[role].lineHeight(m_textScale); }

    // The theme's status colours, or the built-in ones of its brightness when it carries none.
    StatusColors statusColors() const;
    const std::optional<StatusColors> &statusColorsExtension() const { return m_statusColors; }
    AppTheme withStatusColors(std::optional<StatusColors> colors) const;

    QPalette palette() const;

private:
    AppTheme(const SeedPalette &seed, Brightness brightness, double textScale);

    ColorScheme m_scheme;
    ComponentColors m_components;
    TextTheme m_textTheme;
    std::optional<StatusColors> m_statusColors;
    double m_textScale;
};

} // namespace tavrik
