#pragma once

#include "core/design/theme/color_scheme.h"

class QWidget;

namespace tavrik {

// The colour scheme whose colours read on the surface `widget` stands on: that of the nearest
// widget at or above it marked as a surface of its own brightness (design::surface). The brand
// surface of the splash is dark in both themes, so the dark theme's colours read on it; the
// inverse surface of a message bar is the opposite of the theme. Everywhere else, the theme's.
const ColorScheme &colorsOn(const QWidget *widget);

// The colour scheme of the theme of that brightness; both are fixed.
const ColorScheme &colorsOf(Brightness brightness);

} // namespace tavrik
