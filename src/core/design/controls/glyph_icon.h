#pragma once

#include <QColor>
#include <QIcon>

namespace tavrik {

// One glyph of the icon font as an icon, for the Qt widgets that take a QIcon (field actions,
// buttons). Drawn at twice the size so it stays sharp on high-density screens.
QIcon glyphIcon(char32_t codePoint, int size, const QColor &color);

} // namespace tavrik
