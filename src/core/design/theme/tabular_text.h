#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>

class QPainter;

namespace tavrik {

// Tabular figures drawn by hand: Qt 6.4 cannot switch on the font's "tnum" feature, so every
// digit is centred in a cell as wide as the widest digit, and numbers keep their width as their
// digits change.
class TabularText
{
public:
    explicit TabularText(const QFont &font);

    double width(const QString &text) const;
    // Draws the text with its baseline starting at the point.
    void draw(QPainter &painter, QPointF baseline, const QString &text) const;
    const QFontMetricsF &metrics() const { return m_metrics; }

private:
    QFont m_font;
    QFontMetricsF m_metrics;
    double m_cell = 0;
};

} // namespace tavrik
