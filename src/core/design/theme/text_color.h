#pragma once

#include <QColor>

namespace tavrik {

class AppTheme;

// The colour roles text is drawn in.
enum class TextColor {
    normal,
    onSurfaceVariant,
    outline,
    primary,
    error,
    onPrimary,
    onInverseSurface,
};

QColor resolve(TextColor role, const AppTheme &theme);

} // namespace tavrik
