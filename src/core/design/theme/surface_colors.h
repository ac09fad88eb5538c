#pragma once

#include "core/design/theme/color_scheme.h"

#include <QColor>

#include <optional>

class QWidget;

namespace tavrik {

// The colour scheme whose colours read on the surface `widget` stands on: that of the nearest
// widget at or above it marked as a surface of its own brightness (design::surface). The brand
// surface of the splash is dark in both themes, so the dark theme's colours read on it; the
// inverse surface of a message bar is the opposite of the theme. Everywhere else, the theme's.
const ColorScheme &colorsOn(const QWidget *widget);

// The colour a page, card or navigation surface (design::surface) is filled with, whole, edge to
// edge, in the current theme; none for any other widget, a "brand" or "inverse" surface included
// (they paint themselves).
std::optional<QColor> wholeSurfaceFill(const QWidget *widget);

// The colour of the surface `widget` stands on, as painted behind it: that of the nearest widget
// at or above it marked as a surface (design::surface), or of the nearest dialog, in the colours
// the theme fills them with (or the surface paints itself); else the window's background.
// A view that fills its own background does so in it, so that it looks as if it let the surface
// show through and yet can be scrolled by moving its pixels.
QColor surfaceColorBehind(const QWidget *widget);

// The brand green of the splash, dark in both themes.
QColor brandSurfaceColor();

// The colour scheme of the theme of that brightness; both are fixed.
const ColorScheme &colorsOf(Brightness brightness);

} // namespace tavrik
