#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>

namespace tavrik {

// Whether a text fits on one line of a given width at one font, answered for thousands of list
// rows without shaping each one: the advance of each character before each next one (its
// kerning included) is measured once and summed. A text whose sum lands near the limit, or one
// with characters whose shape depends on more than their neighbour (right-to-left or combining
// scripts, surrogate pairs), is shaped and measured exactly.
class TextFit
{
public:
    explicit TextFit(const QFont &font = QFont());

    const QFont &font() const { return m_font; }
    bool fitsOneLine(const QString &text, qreal width) const;
    // The text's advance on one line: summed, or shaped where the sum cannot be trusted.
    qreal width(const QString &text) const;

private:
    // The summed advance, or a negative value when the text must be shaped.
    qreal summedAdvance(const QString &text) const;

    QFont m_font;
    QFontMetricsF m_metrics;
    mutable QHash<quint32, qreal> m_advances; // by character and the one after it
};

// The width a line of the text needs not to wrap: its advance, and the ink of its last glyph
// that reaches past it.
qreal lineWidthOf(const QString &text, const QFontMetricsF &metrics);

// The width of the text's widest piece between two places a line may wrap at (a word, or a
// part of one after a hyphen), spaces at its end left out: a line narrower than that breaks the
// word inside.
qreal widestUnbreakablePiece(const QString &text, const QFontMetricsF &metrics);

} // namespace tavrik
