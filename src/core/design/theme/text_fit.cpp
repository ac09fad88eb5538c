#include "core/design/theme/text_fit.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace tavrik {

namespace {

// How far the summed advance may stray from the shaped one before the answer is in doubt:
// with kerning taken pair by pair, only rounding and the rare contextual form are left.
qreal doubtMargin(qreal width)
{
    return 2.0 + width * 0.02;
}

bool needsShaping(QChar c)
{
    // Latin, Latin-1 and the spacing modifiers combine with nothing: the common case, quickly.
    if (c.unicode() < 0x0300)
        return c == QLatin1Char('\t');
    return c.isSurrogate() || c.unicode() >= 0x0590 || c.category() == QChar::Mark_NonSpacing ||
           c.category() == QChar::Mark_Enclosing || c.category() == QChar::Mark_SpacingCombining ||
           c == QLatin1Char('\t');
}

} // namespace

TextFit::TextFit(const QFont &font)
    : m_font(font)
    , m_metrics(font)
{
}

qreal TextFit::summedAdvance(const QString &text) const
{
    // Each character's advance as it stands before the next one, kerning included; the last
    // one's on its own.
    qreal sum = 0;
    const qsizetype count = text.size();
    for (qsizetype i = 0; i < count; ++i) {
        const QChar c = text[i];
        if (needsShaping(c))
            return -1;
        const char16_t next = i + 1 < count ? text[i + 1].unicode() : 0;
        // The next one is checked in its own turn; a pair is measured only when both are plain.
        const quint32 key = (quint32(c.unicode()) << 16) | next;
        auto it = m_advances.constFind(key);
        if (it == m_advances.constEnd()) {
            qreal advance = m_metrics.horizontalAdvance(c);
            if (next != 0 && !needsShaping(QChar(next))) {
                const QChar pair[2] = {c, QChar(next)};
                advance = m_metrics.horizontalAdvance(QString(pair, 2)) -
                          m_metrics.horizontalAdvance(QChar(next));
            }
            it = m_advances.insert(key, advance);
        }
        sum += *it;
    }
    return sum;
}

qreal TextFit::width(const QString &text) const
{
    const qreal sum = summedAdvance(text);
    return sum >= 0 ? sum : m_metrics.horizontalAdvance(text);
}

bool TextFit::fitsOneLine(const QString &text, qreal width) const
{
    const qreal sum = summedAdvance(text);
    if (sum >= 0 && std::abs(sum - width) > doubtMargin(width))
        return sum < width;
    return m_metrics.horizontalAdvance(text) <= width;
}

qreal lineWidthOf(const QString &text, const QFontMetricsF &metrics)
{
    const QString shown = text.trimmed();
    if (shown.isEmpty())
        return 0;
    // A glyph whose ink reaches past its advance (a negative right bearing) at the line's end
    // needs that room too, or the layout wraps before it.
    return metrics.horizontalAdvance(text) +
           std::max<qreal>(0, -metrics.rightBearing(shown.back()));
}

qreal widestUnbreakablePiece(const QString &text, const QFontMetricsF &metrics)
{
    qreal widest = 0;
    // The places a text layout may wrap at are the line-break opportunities of the text.
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = breaks.toNextBoundary();
        if (end <= start)
            end = text.size();
        qsizetype kept = end;
        while (kept > start && text.at(kept - 1).isSpace())
            --kept;
        widest = std::max(widest, lineWidthOf(text.mid(start, kept - start), metrics));
        start = end;
    }
    return widest;
}

} // namespace tavrik
