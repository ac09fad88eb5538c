/*
 * Gives QDialog and the classes derived from it the theme's palette with just the window colour
 * replaced.
 */
#include "core/design/theme/dialog_style.h"

#include "core/design/theme/app_theme.h"

#include <QApplication>

namespace tavrik {

void DialogStyle::applyTheme(const AppTheme &theme) const
{
    QPalette palette = theme.palette();
    palette.setColor(QPalette::Window, theme.colors().dialogBackground);
    QApplication::setPalette(palette, "QDialog");
}

} // namespace tavrik
