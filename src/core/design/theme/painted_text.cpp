/*
 * Lays out, measures and draws texts for painted rows through the shared TextLayoutCache. Each
 * function that returns lines or a width passes the cache the matching function from the unnamed
 * namespace, together with the text, font and limits the result depends on, so those functions
 * must work from their arguments alone. drawTextLine asks for a shaped QStaticText instead and
 * places it by the baseline.
 */
#include "core/design/theme/painted_text.h"

#include "core/design/theme/text_layout_cache.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QStaticText>
#include <QTextLayout>

namespace tavrik {

namespace {

QStringList layOutClamped(const QString &text, const QFont &font, double layoutWidth, int maxLines)
{
    const int width = int(layoutWidth);
    // One character replaces one, so positions in laidOut are valid in text as well; the lines
    // below use both. The separator makes QTextLayout break the line, which a plain newline
    // doesn't.
    const QString laidOut = QString(text).replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(width, 1));
        const bool more = line.textStart() + line.textLength() < text.size();
        // The last line allowed is cut from everything still to come, not from its own words
        // alone. With maxLines 2 and a text of three lines, the second turn has lines.size() + 1
        // == 2 and more text, so the rest from that line's start is joined by spaces and elided.
        if (lines.size() + 1 == maxLines && more) {
            QString rest = text.mid(line.textStart());
            rest.replace(QLatin1Char('\n'), QLatin1Char(' '));
            lines.append(QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width));
            break;
        }
        lines.append(laidOut.mid(line.textStart(), line.textLength()).remove(QChar::LineSeparator));
    }
    layout.endLayout();
    if (lines.isEmpty())
        lines.append(QString());
    return lines;
}

QStringList layOutWrapped(const QString &text, const QFont &font, double layoutWidth, int maxLines)
{
    const int width = int(layoutWidth);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    // A QTextLine refers to its layout, so the list is used only while the layout lives. The lines
    // are gathered first because which one is last is known only after the loop.
    QList<QTextLine> shown;
    while (shown.size() < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        shown.append(line);
    }
    layout.endLayout();
    QStringList lines;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QTextLine &line = shown[i];
        if (i == shown.size() - 1 && line.textStart() + line.textLength() < text.size())
            lines.append(
                QFontMetricsF(font).elidedText(text.mid(line.textStart()), Qt::ElideRight, width));
        else
            lines.append(text.mid(line.textStart(), line.textLength()));
    }
    return lines;
}

// The unused line limit gives this the same signature as the other layout functions passed to the
// cache's lines().
QStringList layOutElided(const QString &text, const QFont &font, double width, int)
{
    return {QFontMetricsF(font).elidedText(text, Qt::ElideRight, width)};
}

double measureAdvance(const QString &text, const QFont &font)
{
    return QFontMetricsF(font).horizontalAdvance(text);
}

} // namespace

QStringList clampedLines(const QString &text, const QFont &font, int width, int maxLines)
{
    return TextLayoutCache::shared().lines(&layOutClamped, text, font, width, maxLines);
}

QStringList wrappedLines(const QString &text, const QFont &font, int width, int maxLines)
{
    return TextLayoutCache::shared().lines(&layOutWrapped, text, font, width, maxLines);
}

QString elidedLine(const QString &text, const QFont &font, double width)
{
    return TextLayoutCache::shared().lines(&layOutElided, text, font, width, 1).constFirst();
}

double textAdvance(const QString &text, const QFont &font)
{
    return TextLayoutCache::shared().advance(&measureAdvance, text, font);
}

void drawTextLine(QPainter &painter, QPointF baseline, const QString &text)
{
    // A separator would start a second line where drawText keeps to one.
    const bool oneLine =
        !text.contains(QChar::LineSeparator) && !text.contains(QChar::ParagraphSeparator);
    if (!oneLine || text.isEmpty()) {
        painter.drawText(baseline, text);
        return;
    }
    const QFont font = painter.font();
    const QStaticText shaped = TextLayoutCache::shared().shapedLine(
        text, font, painter.layoutDirection(), painter.device()->logicalDpiY());
    // A shaped line is placed by its top; its baseline lies one ascent lower.
    const double ascent = QFontMetricsF(font, painter.device()).ascent();
    // With an ascent of 15 and a baseline at 20 the text is placed at 5.
    painter.drawStaticText(QPointF(baseline.x(), baseline.y() - ascent), shaped);
}

} // namespace tavrik
