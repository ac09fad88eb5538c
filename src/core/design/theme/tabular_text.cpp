/*
 * Measures and draws text one character at a time, giving digits one shared cell width and other
 * characters their own advance. width and draw step by the same amounts, so a change to one must
 * be made in the other.
 */
#include "core/design/theme/tabular_text.h"

#include <QPainter>

namespace tavrik {

TabularText::TabularText(const QFont &font)
    : m_font(font)
    , m_metrics(font)
{
    for (char16_t digit = u'0'; digit <= u'9'; ++digit)
        m_cell = std::max(m_cell, m_metrics.horizontalAdvance(QChar(digit)));
}

double TabularText::width(const QString &text) const
{
    double total = 0;
    for (QChar c : text)
        total += c.isDigit() ? m_cell : m_metrics.horizontalAdvance(c);
    return total;
}

void TabularText::draw(QPainter &painter, QPointF baseline, const QString &text) const
{
    painter.setFont(m_font);
    double x = baseline.x();
    for (QChar c : text) {
        const double advance = m_metrics.horizontalAdvance(c);
        if (c.isDigit()) {
            // With a cell of 8 and a digit 5 wide, the digit starts 1.5 in.
            painter.drawText(QPointF(x + (m_cell - advance) / 2.0, baseline.y()), QString(c));
            x += m_cell;
        } else {
            painter.drawText(QPointF(x, baseline.y()), QString(c));
            x += advance;
        }
    }
}

} // namespace tavrik
