#pragma once

#include <QColor>
#include <QIcon>

class QPushButton;

namespace tavrik {

// One glyph of the icon font as an icon, for the Qt widgets that take a QIcon (field actions,
// buttons). Drawn at twice the size so it stays sharp on high-density screens.
QIcon glyphIcon(char32_t codePoint, int size, const QColor &color);

// The glyph as a push button's leading icon, in the colour the theme gives the label of the
// button's variant (filled, tonal, outlined, text, danger) and in the disabled label's colour
// while the button is disabled.
QIcon buttonGlyphIcon(const QPushButton &button, char32_t codePoint, int size = 18);

// Puts that icon on the button and draws it again whenever the theme changes.
void setButtonGlyph(QPushButton *button, char32_t codePoint, int size = 18);

} // namespace tavrik
