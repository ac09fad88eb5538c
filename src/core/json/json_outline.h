#pragma once

#include <QByteArrayView>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace tavrik::jsonOutline {

// Where the values of a JSON text lie, found by their brackets, quotes and punctuation without
// building them: a reply of megabytes can then be parsed a piece at a time, between turns of
// the event loop. What lies inside a value is checked only when that value is parsed.

// The text of one value: [begin, end).
struct Span
{
    qsizetype begin = 0;
    qsizetype end = 0;
};

// The one value of the whole text, white space around it allowed; none when the text holds
// anything else.
std::optional<Span> wholeValue(QByteArrayView text);

// The members of the object in `span`, in order, their keys decoded; none when the span is no
// object or its punctuation is off.
std::optional<QList<std::pair<QString, Span>>> members(QByteArrayView text, Span span);

// The value of the last member under `key` (as a parser keeps it); none when there is none.
std::optional<Span> memberValue(const QList<std::pair<QString, Span>> &members, const QString &key);

// A walk through the elements of an array, one at a time.
class Elements
{
public:
    enum class Step { element, end, broken };

    // Broken at once when the span is no array.
    Elements(QByteArrayView text, Span array);

    // The next element into `element`; `end` after the last one; `broken` when the array's
    // punctuation is off (and from then on).
    Step next(Span &element);

private:
    QByteArrayView m_text;
    Span m_array;
    qsizetype m_at;
    bool m_first = true;
    bool m_broken = false;
};

// How deep brackets nest in the span, strings skipped: 0 for a scalar, 1 for a flat object.
int nesting(QByteArrayView text, Span span);

// Whether the span starts an object, a list, or the literal null.
bool isObject(QByteArrayView text, Span span);
bool isArray(QByteArrayView text, Span span);
bool isNull(QByteArrayView text, Span span);

// The value in the span as the whole text's parser reads it; none when it is no valid JSON.
std::optional<QJsonValue> parsed(QByteArrayView text, Span span);

} // namespace tavrik::jsonOutline
