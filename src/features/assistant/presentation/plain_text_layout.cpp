/*
 * Breaks a string into lines with QTextLayout and paints them at a line pitch chosen by the caller
 * rather than the font's own. The constructor fixes the text, font and pitch; setWidth then does
 * the line breaking, and height, naturalWidth and paint read its result, so a width has to be set
 * before they are useful.
 */
#include "features/assistant/presentation/plain_text_layout.h"

#include <QPainter>
#include <QTextOption>

#include <cmath>

namespace tavrik {

// QTextLayout breaks a line at the line separator character, not at a newline, hence the
// replacement. The pitch is never less than the font's height, so lines cannot overlap.
PlainTextLayout::PlainTextLayout(const QString &text, const QFont &font, double lineHeight)
    : m_layout(QString(text).replace(u'\n', QChar::LineSeparator), font)
    , m_lineHeight(std::max(lineHeight, double(QFontMetricsF(font).height())))
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_layout.setTextOption(option);
    m_layout.setCacheEnabled(true);
}

void PlainTextLayout::setWidth(double width)
{
    if (width == m_width)
        return;
    m_width = width;
    m_naturalWidth = 0;
    // The spare height is split evenly above and below the text: a font 16 high at a pitch of 24
    // gives 4, so lines start at 4, 28 and 52.
    const double leading = (m_lineHeight - QFontMetricsF(m_layout.font()).height()) / 2;
    double y = 0;
    m_layout.beginLayout();
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
        line.setLineWidth(std::max(1.0, width));
        line.setPosition(QPointF(0, y + leading));
        m_naturalWidth = std::max(m_naturalWidth, line.naturalTextWidth());
        y += m_lineHeight;
    }
    m_layout.endLayout();
}

int PlainTextLayout::height() const
{
    // No lines still count as one, so the height is never zero. Fractions round up: three lines of
    // 20.5 make 62.
    return int(std::ceil(std::max(1, m_layout.lineCount()) * m_lineHeight));
}

void PlainTextLayout::paint(QPainter &painter, const QPointF &topLeft, const QColor &color) const
{
    painter.save();
    painter.setPen(color);
    m_layout.draw(&painter, topLeft);
    painter.restore();
}

} // namespace tavrik
