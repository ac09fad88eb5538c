#pragma once

#include "core/design/theme/brightness.h"
#include "core/design/theme/text_style.h"

#include <array>

namespace tavrik {

// The roles of the type scale.
enum class TextRole {
    displayLarge,
    displayMedium,
    displaySmall,
    headlineLarge,
    headlineMedium,
    headlineSmall,
    titleLarge,
    titleMedium,
    titleSmall,
    bodyLarge,
    bodyMedium,
    bodySmall,
    labelLarge,
    labelMedium,
    labelSmall,
};

inline constexpr int textRoleCount = 15;

// The styles of every role for one brightness.
class TextTheme
{
public:
    explicit TextTheme(std::array<TextStyle, textRoleCount> styles)
        : m_styles(std::move(styles))
    {
    }
    const TextStyle &operator[](TextRole role) const
    {
        return m_styles[static_cast<std::size_t>(role)];
    }

private:
    std::array<TextStyle, textRoleCount> m_styles;
};

// The type scale in Inter.
class AppTypography
{
public:
    // Every style in the default text colour of the brightness. displayLarge, displayMedium,
    // headlineLarge and headlineSmall are not part of the scale and keep Material's defaults.
    static TextTheme textTheme(Brightness brightness);
    // The style with the wide letter spacing of section labels (0.8).
    static TextStyle overline(const TextStyle &style);
    // The style with tabular figures, so columns and counters keep their width.
    static TextStyle tabular(const TextStyle &style);
};

} // namespace tavrik
