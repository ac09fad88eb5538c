#pragma once

#include "core/design/theme/brightness.h"

#include <QColor>

namespace tavrik {

// The nine fixed colours a theme is built from.
struct SeedPalette
{
    QColor primary;
    QColor primaryContainer;
    QColor secondary;
    QColor secondaryContainer;
    QColor tertiary;
    QColor tertiaryContainer;
    QColor error;
    QColor surface; // also the page and app bar background
    QColor onSurface;

    static SeedPalette light();
    static SeedPalette dark();
};

// Every colour role of a theme. The seed colours are kept as given; the others are derived from
// them in one place (derive), the way Material 3 derives a scheme: tones of each colour's own
// hue, and neutral tones of the surface's hue for surfaces, outlines and inverse colours.
struct ColorScheme
{
    Brightness brightness = Brightness::light;

    QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
    QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    QColor tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
    QColor error, onError, errorContainer, onErrorContainer;
    QColor surface, onSurface, onSurfaceVariant;
    QColor surfaceContainerLowest, surfaceContainerLow, surfaceContainer, surfaceContainerHigh,
        surfaceContainerHighest;
    QColor outline, outlineVariant;
    QColor inverseSurface, onInverseSurface, inversePrimary;
    QColor shadow, scrim, surfaceTint;
    QColor dialogBackground;

    static ColorScheme derive(const SeedPalette &seed, Brightness brightness);
};

} // namespace tavrik
