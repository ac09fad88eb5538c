#pragma once

#include <QString>

namespace tavrik {

class AppTheme;

// The application style sheet of a theme: shapes, sizes and colours of the ordinary Qt widgets
// (buttons, text fields, tabs, dividers, menus, scroll bars, tool tips).
QString buildThemeStyleSheet(const AppTheme &theme);

} // namespace tavrik
