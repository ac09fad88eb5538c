/*
 * Builds each theme as one value: the factories pick a seed palette, and the private constructor
 * derives every part from that seed and the same brightness, so the parts cannot disagree.
 */
#include "core/design/theme/app_theme.h"

#include "core/design/theme/theme_palette.h"

#include <algorithm>

namespace tavrik {

AppTheme::AppTheme(const SeedPalette &seed, Brightness brightness, double textScale)
    : m_scheme(ColorScheme::derive(seed, brightness))
    , m_components(ComponentColors::of(brightness))
    , m_textTheme(AppTypography::textTheme(brightness))
    , m_statusColors(StatusColors::of(brightness))
    , m_textScale(std::clamp(textScale, 1.0, 1.6))
{
}

AppTheme AppTheme::light(double textScale)
{
    return AppTheme(SeedPalette::light(), Brightness::light, textScale);
}

AppTheme AppTheme::dark(double textScale)
{
    return AppTheme(SeedPalette::dark(), Brightness::dark, textScale);
}

AppTheme AppTheme::of(Brightness brightness, double textScale)
{
    return brightness == Brightness::dark ? dark(textScale) : light(textScale);
}

FieldBorder AppTheme::fieldBorder(bool isDark)
{
    return {8, 1, ComponentColors::of(isDark ? Brightness::dark : Brightness::light).fieldBorder};
}

StatusColors AppTheme::statusColors() const
{
    // Empty only after withStatusColors(std::nullopt), since the constructor always fills it.
    return m_statusColors ? *m_statusColors : StatusColors::of(m_scheme.brightness);
}

AppTheme AppTheme::withStatusColors(std::optional<StatusColors> colors) const
{
    AppTheme copy = *this;
    copy.m_statusColors = std::move(colors);
    return copy;
}

QPalette AppTheme::palette() const
{
    return buildThemePalette(*this);
}

} // namespace tavrik
