/*
 * Maps a text role to a colour of the given theme: normal comes from the theme's components, the
 * other roles from its colour scheme.
 */
#include "core/design/theme/text_color.h"

#include "core/design/theme/app_theme.h"

namespace tavrik {

QColor resolve(TextColor role, const AppTheme &theme)
{
    switch (role) {
    case TextColor::normal:
        return theme.components().defaultText;
    case TextColor::onSurfaceVariant:
        return theme.colors().onSurfaceVariant;
    case TextColor::outline:
        return theme.colors().outline;
    case TextColor::primary:
        return theme.colors().primary;
    case TextColor::error:
        return theme.colors().error;
    case TextColor::onPrimary:
        return theme.colors().onPrimary;
    case TextColor::onInverseSurface:
        return theme.colors().onInverseSurface;
    }
    // Reached only by a value outside the enumerators, which gets the normal text colour.
    return theme.components().defaultText;
}

} // namespace tavrik
