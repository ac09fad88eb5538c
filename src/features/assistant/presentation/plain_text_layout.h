#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QTextLayout>

class QPainter;

namespace tavrik {

// Plain text (a question, a failure, a label) wrapped at a width with a fixed line height; long
// words wrap anywhere. Never read as markup.
class PlainTextLayout
{
public:
    PlainTextLayout(const QString &text, const QFont &font, double lineHeight);

    // Lays the text out at that width (nothing when it already is).
    void setWidth(double width);
    int height() const;
    // The width of the longest line as laid out.
    double naturalWidth() const { return m_naturalWidth; }
    void paint(QPainter &painter, const QPointF &topLeft, const QColor &color) const;

private:
    QTextLayout m_layout;
    double m_lineHeight;
    double m_width = -1;
    double m_naturalWidth = 0;
};

} // namespace tavrik
