/*
 * Turns a small seed palette into the full colour scheme. Seed colours are used unchanged where
 * the seed has them; the other roles take a seed colour's hue and chroma and set a new lightness,
 * chosen by brightness. Surfaces and outlines share the hue of the seed surface, so they stay
 * tinted alike.
 */
#include "core/design/theme/color_scheme.h"

#include "core/design/theme/color_math.h"

namespace tavrik {

namespace {

// Tones (L*) of one hue and chroma, as Material 3's tonal palettes.
class TonalPalette
{
public:
    TonalPalette(double hue, double chroma)
        : m_hue(hue)
        , m_chroma(chroma)
    {
    }
    static TonalPalette of(const QColor &c)
    {
        // The seed's own lightness is dropped; tone() supplies a new one each time.
        const color::Lch lch = color::toLch(c);
        return TonalPalette(lch.hue, lch.chroma);
    }
    QColor tone(double lightness) const
    {
        // The chroma is an upper limit: near black or white less of it fits sRGB, so tones there
        // come out duller than the seed.
        return color::fromLchInGamut({lightness, m_chroma, m_hue});
    }

private:
    double m_hue;
    double m_chroma;
};

struct Tones
{
    double on, onContainer, container;
};

// Values follow the field order on, onContainer, container. Light accents thus carry tone 100 ink
// and their containers tone 10 ink; dark turns this round, with 20 on the accent and 90 on the
// container.
constexpr Tones lightAccent{100, 10, 90};
constexpr Tones darkAccent{20, 90, 30};

} // namespace

SeedPalette SeedPalette::light()
{
    // The values are matched by position, so their order matters. QColor ignores the top byte of
    // such a number and makes the colour opaque.
    return {QColor(0x2B382A), QColor(0xD7DCD3), QColor(0x1F5F8B),
            QColor(0xDCE4E9), QColor(0x5C5F5A), QColor(0xE4E2D8),
            QColor(0xB3261E), QColor(0xF7F5EE), QColor(0x1E2A1E)};
}

SeedPalette SeedPalette::dark()
{
    return {QColor(0xDEDAD0), QColor(0x3B4C39), QColor(0x7FC4F5),
            QColor(0x29383F), QColor(0xA8ADA4), QColor(0x33392F),
            QColor(0xFF897D), QColor(0x1B241A), QColor(0xE6E3D9)};
}

ColorScheme ColorScheme::derive(const SeedPalette &seed, Brightness brightness)
{
    const bool dark = brightness == Brightness::dark;
    const Tones accent = dark ? darkAccent : lightAccent;
    const TonalPalette primary = TonalPalette::of(seed.primary);
    const TonalPalette secondary = TonalPalette::of(seed.secondary);
    const TonalPalette tertiary = TonalPalette::of(seed.tertiary);
    const TonalPalette error = TonalPalette::of(seed.error);
    const double surfaceHue = color::toLch(seed.surface).hue;
    // Only the hue comes from the surface; the low fixed chromas keep these tones close to grey,
    // the variant a little more tinted.
    const TonalPalette neutral(surfaceHue, 4);
    const TonalPalette neutralVariant(surfaceHue, 8);

    ColorScheme s;
    s.brightness = brightness;
    s.primary = seed.primary;
    s.onPrimary = primary.tone(accent.on);
    s.primaryContainer = seed.primaryContainer;
    s.onPrimaryContainer = primary.tone(accent.onContainer);
    s.secondary = seed.secondary;
    s.onSecondary = secondary.tone(accent.on);
    s.secondaryContainer = seed.secondaryContainer;
    s.onSecondaryContainer = secondary.tone(accent.onContainer);
    s.tertiary = seed.tertiary;
    s.onTertiary = tertiary.tone(accent.on);
    s.tertiaryContainer = seed.tertiaryContainer;
    s.onTertiaryContainer = tertiary.tone(accent.onContainer);
    s.error = seed.error;
    s.onError = error.tone(accent.on);
    // Unlike the other three containers this one is derived, from the error hue at tone 90 in
    // light and 30 in dark.
    s.errorContainer = error.tone(accent.container);
    s.onErrorContainer = error.tone(accent.onContainer);
    s.surface = seed.surface;
    s.onSurface = seed.onSurface;
    s.onSurfaceVariant = neutralVariant.tone(dark ? 80 : 30);
    // The steps run from lowest to highest container: darker in light (100 down to 90), lighter in
    // dark (4 up to 22).
    s.surfaceContainerLowest = neutral.tone(dark ? 4 : 100);
    s.surfaceContainerLow = neutral.tone(dark ? 10 : 96);
    s.surfaceContainer = neutral.tone(dark ? 12 : 94);
    s.surfaceContainerHigh = neutral.tone(dark ? 17 : 92);
    s.surfaceContainerHighest = neutral.tone(dark ? 22 : 90);
    s.outline = neutralVariant.tone(dark ? 60 : 50);
    s.outlineVariant = neutralVariant.tone(dark ? 30 : 80);
    // The inverse roles swap sides: a dark theme gets a light surface of tone 90 with tone 20 ink,
    // and a deeper primary of tone 40 to read on it.
    s.inverseSurface = neutral.tone(dark ? 90 : 20);
    s.onInverseSurface = neutral.tone(dark ? 20 : 95);
    s.inversePrimary = primary.tone(dark ? 40 : 80);
    s.shadow = Qt::black;
    s.scrim = Qt::black;
    s.surfaceTint = seed.primary;
    // Copies the value, so it must come after surfaceContainerHigh is set.
    s.dialogBackground = s.surfaceContainerHigh;
    return s;
}

} // namespace tavrik
