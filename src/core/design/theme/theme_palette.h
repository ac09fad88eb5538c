#pragma once

#include <QPalette>

namespace tavrik {

class AppTheme;

// The Qt palette of a theme: the colours every widget starts from.
QPalette buildThemePalette(const AppTheme &theme);

} // namespace tavrik
