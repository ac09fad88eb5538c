#pragma once

class QColor;
class QHBoxLayout;
class QString;

namespace tavrik {

// A queue card's title line: the error mark in the card's colour, then the title, which takes the
// rest of the line (a caller may add more after it).
QHBoxLayout *cardTitleRow(const QString &title, const QString &titleName, const QColor &colour);

} // namespace tavrik
