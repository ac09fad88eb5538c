/*
 * Turns HTML into plain lines in passes whose order matters: block tags become line breaks, other
 * tags go, named and then numeric entities are decoded, and blanks are tidied last. Tags go before
 * entities are decoded, so an escaped "&lt;b&gt;" survives as the text "<b>".
 */
#include "core/api/strip_html.h"

#include <QRegularExpression>
#include <QStringList>

namespace tavrik {

namespace {

// The character a numeric entity names; none for one that names no character.
QString characterOf(const QString &digits, int base)
{
    bool ok = false;
    const uint code = digits.toUInt(&ok, base);
    // Zero, surrogates and values above 0x10FFFF give an empty string, which tells the caller to
    // keep the entity as written.
    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {};
    const char32_t character = code;
    return QString::fromUcs4(&character, 1);
}

QString withNumericEntitiesReplaced(const QString &text)
{
    // The digit limits keep every match within a uint; a longer number does not match and stays as
    // text.
    static const QRegularExpression entity(
        QStringLiteral("&#(?:([0-9]{1,7})|[xX]([0-9a-fA-F]{1,6}));"));
    QString replaced;
    qsizetype from = 0;
    for (const QRegularExpressionMatch &match : entity.globalMatch(text)) {
        const QString character = match.hasCaptured(1) ? characterOf(match.captured(1), 10)
                                                       : characterOf(match.captured(2), 16);
        replaced += QStringView(text).mid(from, match.capturedStart() - from);
        replaced += character.isEmpty() ? match.captured() : character;
        from = match.capturedEnd();
    }
    replaced += QStringView(text).mid(from);
    return replaced;
}

} // namespace

QString plainWords(const QString &text)
{
    // The word boundary keeps "<pre>" from counting as "<p>": it falls to the next pattern and
    // goes without a line break.
    static const QRegularExpression lineBreak(
        QStringLiteral("<\\s*br\\b[^>]*>|<\\s*/?\\s*(?:p|div|li|tr|h[1-6])\\b[^>]*>"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString plain = QString(text).replace(lineBreak, QStringLiteral("\n")).remove(tag);
    // One after another, in this order: "&amp;lt;" deliberately ends as "<".
    plain.replace(QLatin1String("&nbsp;"), QLatin1String(" "))
        .replace(QLatin1String("&amp;"), QLatin1String("&"))
        .replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&apos;"), QLatin1String("'"));
    // Runs after "&amp;" is decoded, so "&amp;#39;" becomes "&#39;" and then an apostrophe; and
    // before the split, so "&#10;" starts a new line.
    plain = withNumericEntitiesReplaced(plain);
    QStringList lines;
    for (const QString &line : plain.split(QLatin1Char('\n')))
        if (const QString words = line.simplified(); !words.isEmpty())
            lines.append(words);
    return lines.join(QLatin1Char('\n'));
}

} // namespace tavrik
