#pragma once

#include <QColor>

#include <functional>

namespace tavrik {

class AppTheme;

// A colour taken from the installed theme each time it is drawn, so it follows a theme change.
using ThemeColor = std::function<QColor(const AppTheme &)>;

} // namespace tavrik
