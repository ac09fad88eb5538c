#pragma once

#include <QColor>
#include <QIcon>

namespace tavrik {

// Icons of the warehouse screens (Material Symbols code points).
inline constexpr char32_t warehouseGlyph = 0xEBB8;
inline constexpr char32_t addToCartGlyph = 0xE854;
inline constexpr char32_t refreshGlyph = 0xE5D5;

// One glyph of the icon font as an icon for the Qt buttons that take one.
QIcon warehouseIcon(char32_t codePoint, const QColor &color, int size = 18);

} // namespace tavrik
