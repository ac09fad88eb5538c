/*
 * Scans JSON text for the borders of its values and hands them out as Spans, index pairs that mean
 * something only together with the same text. The first character of a value picks the scanner:
 * strings end at their closing quote, objects and lists at the matching bracket, everything else
 * at white space or punctuation. The whole text, the members of an object and the elements of a
 * list are all found through that one choice. Actual parsing is left to the shared JSON reader,
 * which sees keys while members are listed and other values when a caller asks for them.
 */
#include "core/json/json_outline.h"

#include "core/json/json_value_text.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>

namespace tavrik::jsonOutline {

namespace {

// Cannot clash with a real end, which lies at least one character past its start.
constexpr qsizetype noEnd = -1;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

qsizetype skipSpace(QByteArrayView text, qsizetype at)
{
    // May stop at text.size(), so callers compare the position before they index the text.
    while (at < text.size() && isSpace(text[at]))
        ++at;
    return at;
}

// The position after the string that opens at `at`; noEnd when it does not close.
qsizetype stringEnd(QByteArrayView text, qsizetype at)
{
    for (++at; at < text.size(); ++at) {
        // The character after a backslash is skipped unread, so an escaped quote does not close
        // the string. A backslash at the very end moves past the text and the loop ends without a
        // close.
        if (text[at] == '\\')
            ++at;
        else if (text[at] == '"')
            return at + 1;
    }
    return noEnd;
}

// The position after the object or list that opens at `at`, by its brackets alone.
qsizetype nestedEnd(QByteArrayView text, qsizetype at)
{
    // One depth counts braces and square brackets alike, so [1} gives a span of three characters
    // here; opensWith then takes it for neither object nor list.
    int depth = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"') {
            at = stringEnd(text, at);
            if (at == noEnd)
                return noEnd;
            // stringEnd already points past the closing quote; stepping back makes up for the
            // loop's own increment, which would otherwise skip the next character.
            --at;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            if (--depth == 0)
                return at + 1;
        }
    }
    return noEnd;
}

// The position after a number or literal: up to the next white space or punctuation.
qsizetype bareEnd(QByteArrayView text, qsizetype at)
{
    const qsizetype start = at;
    while (at < text.size() && !isSpace(text[at]) && !QByteArrayView(",:[]{}\"").contains(text[at]))
        ++at;
    // An empty run means punctuation stands where a value should, as in {"a":} or after the comma
    // in [1,].
    return at > start ? at : noEnd;
}

// The value that begins at `from`, after any white space.
std::optional<Span> valueAt(QByteArrayView text, qsizetype from)
{
    const qsizetype at = skipSpace(text, from);
    if (at >= text.size())
        return std::nullopt;
    const char c = text[at];
    const qsizetype end = c == '"'               ? stringEnd(text, at)
                          : c == '{' || c == '[' ? nestedEnd(text, at)
                                                 : bareEnd(text, at);
    if (end == noEnd)
        return std::nullopt;
    return Span{at, end};
}

bool opensWith(QByteArrayView text, Span span, char open, char close)
{
    // The length is tested first, so an empty span is refused before its last character is looked
    // up.
    return span.end - span.begin >= 2 && text[span.begin] == open && text[span.end - 1] == close;
}

// A key as the parser reads it: one in broken UTF-8 makes the text no JSON.
std::optional<QString> keyOf(QByteArrayView text, Span span)
{
    const std::optional<QJsonValue> key = parsed(text, span);
    if (!key || !key->isString())
        return std::nullopt;
    return key->toString();
}

} // namespace

std::optional<Span> wholeValue(QByteArrayView text)
{
    const std::optional<Span> value = valueAt(text, 0);
    if (!value || skipSpace(text, value->end) != text.size())
        return std::nullopt;
    return value;
}

std::optional<QList<std::pair<QString, Span>>> members(QByteArrayView text, Span span)
{
    if (!isObject(text, span))
        return std::nullopt;
    QList<std::pair<QString, Span>> found;
    // The index of the closing brace, which no key or value may reach past.
    const qsizetype close = span.end - 1;
    qsizetype at = skipSpace(text, span.begin + 1);
    if (at == close)
        return found;
    while (true) {
        // Also refuses a trailing comma: after {"a":1, the position is the brace, not a quote.
        if (at >= close || text[at] != '"')
            return std::nullopt;
        const qsizetype keyEnd = stringEnd(text, at);
        if (keyEnd == noEnd || keyEnd > close)
            return std::nullopt;
        const std::optional<QString> key = keyOf(text, Span{at, keyEnd});
        at = skipSpace(text, keyEnd);
        if (!key || at >= close || text[at] != ':')
            return std::nullopt;
        const std::optional<Span> value = valueAt(text, at + 1);
        if (!value || value->end > close)
            return std::nullopt;
        found.append({*key, *value});
        at = skipSpace(text, value->end);
        if (at == close)
            return found;
        // Indexing is in range: the value ended at or before the brace, and skipping white space
        // cannot pass the brace.
        if (text[at] != ',')
            return std::nullopt;
        at = skipSpace(text, at + 1);
    }
}

std::optional<Span> memberValue(const QList<std::pair<QString, Span>> &members, const QString &key)
{
    // Searched from the back, so {"a":1,"a":2} gives the 2.
    for (auto member = members.crbegin(); member != members.crend(); ++member) {
        if (member->first == key)
            return member->second;
    }
    return std::nullopt;
}

Elements::Elements(QByteArrayView text, Span array)
    : m_text(text)
    , m_array(array)
    , m_at(array.begin + 1)
    , m_broken(!isArray(text, array))
{
}

Elements::Step Elements::next(Span &element)
{
    // Once broken, the walk stays broken. After the end, the position stays on the closing
    // bracket, so further calls report the end again.
    if (m_broken)
        return Step::broken;
    const qsizetype close = m_array.end - 1;
    m_at = skipSpace(m_text, m_at);
    if (m_at == close)
        return Step::end;
    if (!m_first) {
        if (m_text[m_at] != ',') {
            m_broken = true;
            return Step::broken;
        }
        // Past the comma a value must follow; in [1,] valueAt meets the bracket and the walk
        // breaks.
        ++m_at;
    }
    m_first = false;
    const std::optional<Span> value = valueAt(m_text, m_at);
    if (!value || value->end > close) {
        m_broken = true;
        return Step::broken;
    }
    element = *value;
    m_at = value->end;
    return Step::element;
}

int nesting(QByteArrayView text, Span span)
{
    int depth = 0;
    int deepest = 0;
    // The span may also be a run of elements without their list: [1],[2] gives 1, and {"a":[1]}
    // gives 2. An unclosed string ends the count with the depth found so far.
    for (qsizetype at = span.begin; at < span.end; ++at) {
        const char c = text[at];
        if (c == '"') {
            at = stringEnd(text, at);
            if (at == noEnd)
                break;
            --at;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}

bool isObject(QByteArrayView text, Span span)
{
    return opensWith(text, span, '{', '}');
}

bool isArray(QByteArrayView text, Span span)
{
    return opensWith(text, span, '[', ']');
}

bool isNull(QByteArrayView text, Span span)
{
    // An exact match of the four letters; a span with white space around them does not count.
    return text.sliced(span.begin, span.end - span.begin) == QByteArrayView("null");
}

std::optional<QJsonValue> parsed(QByteArrayView text, Span span)
{
    return jsonValueOfText(text.sliced(span.begin, span.end - span.begin));
}

} // namespace tavrik::jsonOutline
