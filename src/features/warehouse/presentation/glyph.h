#pragma once

#include <QColor>
#include <QIcon>

namespace tavrik {

// One glyph of the icon font as an icon for the Qt buttons that take one.
QIcon warehouseIcon(char32_t codePoint, const QColor &color, int size = 18);

} // namespace tavrik
