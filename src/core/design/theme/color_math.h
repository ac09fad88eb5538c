#pragma once

#include <QColor>

namespace tavrik::color {

// Linear interpolation of each sRGB channel (and alpha), t in 0 … 1.
QColor lerp(const QColor &a, const QColor &b, double t);

// The colour with its alpha multiplied by the given opacity (0 … 1).
QColor withOpacity(const QColor &c, double opacity);

// An opaque colour: the overlay at the given opacity painted over the base.
QColor over(const QColor &base, const QColor &overlay, double opacity);

// A colour in CIE L*C*h° (D65): lightness 0 … 100, chroma, hue in degrees.
struct Lch
{
    double lightness = 0;
    double chroma = 0;
    double hue = 0;
};

Lch toLch(const QColor &c);

// The sRGB colour of that lightness and hue with the largest chroma up to the one asked for
// that still lies inside the sRGB gamut.
QColor fromLchInGamut(const Lch &lch);

} // namespace tavrik::color
