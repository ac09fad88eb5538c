#pragma once

#include <QFont>
#include <QPointF>
#include <QString>
#include <QStringList>

class QPainter;

namespace tavrik {

// The text layouts painted rows use. They come from the shared TextLayoutCache, so a row painted
// or measured again lays out only what changed.

// A text wrapped at that width into at most maxLines lines, the last one cut with an ellipsis
// when text is left over: what TextBlock shows. An empty text still takes one line. For painted
// rows that show a clamped text.
QStringList clampedLines(const QString &text, const QFont &font, int width, int maxLines);
// The text wrapped at that width as clampedLines wraps it, but with a line break in the text
// laid out as any other character (never starting a line): at most maxLines lines, the last one
// shown cut with an ellipsis when text is left over.
QStringList wrappedLines(const QString &text, const QFont &font, int width, int maxLines);
// The text on one line, cut at the right with an ellipsis when wider than width.
QString elidedLine(const QString &text, const QFont &font, double width);
// The width of the text on one line.
double textAdvance(const QString &text, const QFont &font);
// What painter.drawText(baseline, text) draws, in the painter's font, pen and direction; the
// glyphs shaped once while the text is painted again and again.
void drawTextLine(QPainter &painter, QPointF baseline, const QString &text);

} // namespace tavrik
