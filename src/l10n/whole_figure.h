#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// Figures live here, in the lowest library, because both sides of the application need them:
// the JSON readers of core (which links this library) take a server number as a whole figure,
// and the display formats of this library show one. Under core/json, the formats here could not
// reach them.

namespace tavrik {

// How a figure with a fraction becomes the whole number a screen shows.
enum class FigureRounding {
    towardZero,       // 2.7 is 2, -2.7 is -2
    halfAwayFromZero, // 2.5 is 3, -2.5 is -3
};

// The whole number a server figure is shown as, rounded as asked. None for NaN, an infinity and
// a value whose rounded form lies outside qint64: converting those is undefined behaviour, and a
// figure that large is no figure the server meant. Every number a screen shows as a whole goes
// through here.
std::optional<qint64> wholeFigure(double value, FigureRounding rounding);

// The figure as it stands: the value at the fifteen significant digits a double keeps exactly,
// the rest being the noise of binary arithmetic (0.1 + 0.2 is 0.3, 0.003 × 150 is 0.45; 718.5 and
// 123456789.99 stay as they are). Every figure a screen shows with its fraction goes through
// here; whole numbers, NaN and infinities come back unchanged.
double figureAsItStands(double value);

// minuend − subtrahend at the decimals the two figures have (10 − 9.7 is 0.3, 1 250 000,75 −
// 625 000 is 625 000,75). A difference of two close figures keeps the noise of the larger one's
// last binary digit, which no count of significant digits removes (1 000 000 − 999 999,7 is
// 0.30000000004656613 in binary): a difference shown as it stands or proposed in a field comes
// from here. NaN and infinities come back as the plain difference.
double figureDifference(double minuend, double subtrahend);

// The sum of two figures; none when it leaves qint64 (adding would be undefined behaviour).
std::optional<qint64> figureSum(qint64 a, qint64 b);

// What a screen shows in place of a figure it cannot show (unreadable or out of range).
inline const QString noFigure = QStringLiteral("\u2014");

// A whole figure in plain digits without grouping ("1500", "-3"); noFigure for none.
QString figureText(std::optional<qint64> figure);

} // namespace tavrik
