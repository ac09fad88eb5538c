#pragma once

#include <QPalette>

namespace tavrik {

class AppTheme;

// The Qt palette of a theme, for the widgets the style sheet leaves to the style.
QPalette buildThemePalette(const AppTheme &theme);

} // namespace tavrik
