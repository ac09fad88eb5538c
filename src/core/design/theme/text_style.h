#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace tavrik {

// One style of the type scale. Sizes are logical pixels at text scale 1; the line height is a
// multiple of the size. Immutable; the with… functions return changed copies.
struct TextStyle
{
    QString family = QStringLiteral("Inter");
    double size = 0;          // 0: unset
    int weight = 400;         // CSS weight, 100 … 900
    double letterSpacing = 0; // logical pixels
    double height = 0;        // line height as a multiple of size; 0: unset (1)
    bool tabularFigures = false;
    QColor color;

    // The font at the given text scale.
    QFont font(double textScale = 1.0) const;
    // Size × height factor (1 when unset) × text scale.
    double lineHeight(double textScale = 1.0) const;

    TextStyle withColor(const QColor &c) const;
    TextStyle withWeight(int w) const;
    TextStyle withLetterSpacing(double spacing) const;
    TextStyle withTabularFigures(bool on) const;

    // Each numeric property and the colour mixed linearly at t; flags from b once t passes 0.5.
    static TextStyle lerp(const TextStyle &a, const TextStyle &b, double t);

    friend bool operator==(const TextStyle &, const TextStyle &) = default;
};

} // namespace tavrik
