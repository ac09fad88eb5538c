#include "core/json/ordered_json_value.h"

#include "core/json/json_value_text.h"
#include "core/json/ordered_json.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

#include <vector>

namespace tavrik {

namespace {

// An object's members as the parser holds them. QJsonObject orders a key kept as the text
// wrote it (UTF-8) and one decoded from escapes (UTF-16) differently: an object holding both
// kinds may miss a present key when asked for it, or keep a key written twice two times. The
// members are therefore taken by walking it, and how far it can be trusted is told.
struct ParsedMembers
{
    QHash<QString, QJsonValue> values;
    bool heldOnce = true;  // no key came twice
    bool findsEach = true; // asked for each key, the object finds it
};

ParsedMembers parsedMembersOf(const QJsonObject &object)
{
    ParsedMembers parsed;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const QString key = it.key();
        parsed.heldOnce = parsed.heldOnce && !parsed.values.contains(key);
        parsed.findsEach = parsed.findsEach && object.constFind(key) != object.constEnd();
        parsed.values.insert(key, it.value());
    }
    return parsed;
}

} // namespace

struct OrderedJsonValue::Children
{
    QList<Member> members;
    QList<OrderedJsonValue> elements;
    // The value was made anew rather than taken from the parser (see objectWithShape).
    bool madeAnew = false;
};

// The keys of a JSON text's objects, in its order, and nothing of its values: QJsonDocument
// reads the values, and the two are put together afterwards.
struct OrderedJsonValue::KeyShape
{
    QStringList keys;              // an object's keys as written, repeated ones included
    std::vector<KeyShape> entries; // the shape of each member's value, or of each element
    // Where each member's value is written in the text (start, length), to read it alone.
    std::vector<std::pair<qsizetype, qsizetype>> spans;
};

// Reads the shape of a text QJsonDocument has accepted; a text it cannot follow gives none.
class OrderedJsonValue::KeyShapeReader
{
public:
    explicit KeyShapeReader(QByteArrayView text)
        : m_text(text)
    {
    }

    std::optional<KeyShape> readValue()
    {
        skipSpace();
        if (take('{'))
            return readObject();
        if (take('['))
            return readArray();
        if (peek() == '"')
            return readString() ? std::optional(KeyShape{}) : std::nullopt;
        // A number or a literal: up to the next separator.
        const qsizetype start = m_at;
        while (m_at < m_text.size() && !isSeparator(m_text[m_at]))
            ++m_at;
        return m_at > start ? std::optional(KeyShape{}) : std::nullopt;
    }

    bool atEnd()
    {
        skipSpace();
        return m_at == m_text.size();
    }

private:
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    static bool isSeparator(char c) { return isSpace(c) || c == ',' || c == ']' || c == '}'; }

    char peek() const { return m_at < m_text.size() ? m_text[m_at] : '\0'; }

    bool take(char c)
    {
        if (peek() != c)
            return false;
        ++m_at;
        return true;
    }

    void skipSpace()
    {
        while (m_at < m_text.size() && isSpace(m_text[m_at]))
            ++m_at;
    }

    std::optional<KeyShape> readObject()
    {
        KeyShape shape;
        skipSpace();
        if (take('}'))
            return shape;
        do {
            skipSpace();
            std::optional<QString> key = readString();
            skipSpace();
            if (!key || !take(':'))
                return std::nullopt;
            skipSpace();
            const qsizetype valueStart = m_at;
            std::optional<KeyShape> value = readValue();
            if (!value)
                return std::nullopt;
            shape.keys.append(std::move(*key));
            shape.entries.push_back(std::move(*value));
            shape.spans.emplace_back(valueStart, m_at - valueStart);
            skipSpace();
        } while (take(','));
        return take('}') ? std::optional(std::move(shape)) : std::nullopt;
    }

    std::optional<KeyShape> readArray()
    {
        KeyShape shape;
        skipSpace();
        if (take(']'))
            return shape;
        do {
            std::optional<KeyShape> element = readValue();
            if (!element)
                return std::nullopt;
            shape.entries.push_back(std::move(*element));
            skipSpace();
        } while (take(','));
        return take(']') ? std::optional(std::move(shape)) : std::nullopt;
    }

    // A JSON string, decoded as QJsonDocument decodes it (a lone surrogate kept as it is).
    std::optional<QString> readString()
    {
        if (!take('"'))
            return std::nullopt;
        QString text;
        qsizetype plainFrom = m_at;
        const auto flushPlain = [&] {
            text += QString::fromUtf8(m_text.sliced(plainFrom, m_at - plainFrom));
        };
        while (m_at < m_text.size()) {
            const char c = m_text[m_at];
            if (c == '"') {
                flushPlain();
                ++m_at;
                return text;
            }
            if (c != '\\') {
                ++m_at;
                continue;
            }
            flushPlain();
            ++m_at;
            const std::optional<char16_t> escaped = readEscape();
            if (!escaped)
                return std::nullopt;
            text += QChar(*escaped);
            plainFrom = m_at;
        }
        return std::nullopt;
    }

    // The character after a backslash.
    std::optional<char16_t> readEscape()
    {
        const char c = peek();
        ++m_at;
        switch (c) {
        case '"':
        case '\\':
        case '/':
            return char16_t(c);
        case 'b':
            return u'\b';
        case 'f':
            return u'\f';
        case 'n':
            return u'\n';
        case 'r':
            return u'\r';
        case 't':
            return u'\t';
        case 'u':
            break;
        default:
            return std::nullopt;
        }
        if (m_at + 4 > m_text.size())
            return std::nullopt;
        bool ok = false;
        const uint unit = QByteArrayView(m_text.sliced(m_at, 4)).toUInt(&ok, 16);
        m_at += 4;
        return ok ? std::optional(char16_t(unit)) : std::nullopt;
    }

    QByteArrayView m_text;
    qsizetype m_at = 0;
};

OrderedJsonValue::OrderedJsonValue(QJsonValue value, std::shared_ptr<const Children> children)
    : m_value(std::move(value))
    , m_children(std::move(children))
{
}

OrderedJsonValue::OrderedJsonValue(const QJsonValue &value)
    : m_value(value)
{
    if (value.isObject()) {
        auto children = std::make_shared<Children>();
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            children->members.append({it.key(), OrderedJsonValue(it.value())});
        m_children = std::move(children);
    } else if (value.isArray()) {
        auto children = std::make_shared<Children>();
        for (const QJsonValue &element : value.toArray())
            children->elements.append(OrderedJsonValue(element));
        m_children = std::move(children);
    }
}

std::optional<OrderedJsonValue> OrderedJsonValue::fromJson(QByteArrayView text)
{
    const std::optional<QJsonValue> read = jsonValueOfText(text);
    if (!read)
        return std::nullopt;
    const QJsonValue &value = *read;
    KeyShapeReader reader(text);
    const std::optional<KeyShape> shape = reader.readValue();
    std::optional<OrderedJsonValue> ordered;
    if (shape && reader.atEnd())
        ordered = withShape(value, *shape, text);
    // Not expected for a text the parser took; the value is still right, in sorted order.
    return ordered ? *ordered : OrderedJsonValue(value);
}

std::optional<OrderedJsonValue>
OrderedJsonValue::withShape(const QJsonValue &value, const KeyShape &shape, QByteArrayView text)
{
    if (value.isArray())
        return arrayWithShape(value.toArray(), shape, text);
    if (value.isObject())
        return objectWithShape(value.toObject(), shape, text);
    return shape.entries.empty() ? std::optional(OrderedJsonValue(value, nullptr)) : std::nullopt;
}

std::optional<OrderedJsonValue> OrderedJsonValue::arrayWithShape(const QJsonArray &array,
                                                                 const KeyShape &shape,
                                                                 QByteArrayView text)
{
    if (!shape.keys.isEmpty() || size_t(array.size()) != shape.entries.size())
        return std::nullopt;
    auto children = std::make_shared<Children>();
    bool rebuilt = false;
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonValue element = array.at(i);
        std::optional<OrderedJsonValue> ordered = withShape(element, shape.entries[i], text);
        if (!ordered)
            return std::nullopt;
        rebuilt = rebuilt || ordered->isMadeAnew();
        children->elements.append(std::move(*ordered));
    }
    if (!rebuilt)
        return OrderedJsonValue(array, std::move(children));
    // A member object made anew (see objectWithShape) replaces the parser's in the list too.
    QJsonArray made;
    for (const OrderedJsonValue &element : std::as_const(children->elements))
        made.append(element.m_value);
    children->madeAnew = true;
    return OrderedJsonValue(made, std::move(children));
}

std::optional<OrderedJsonValue> OrderedJsonValue::objectWithShape(const QJsonObject &object,
                                                                  const KeyShape &shape,
                                                                  QByteArrayView text)
{
    // A key written twice: its last value, at the place of its first.
    QHash<QString, qsizetype> lastOf;
    for (qsizetype i = 0; i < shape.keys.size(); ++i)
        lastOf.insert(shape.keys[i], i);

    const ParsedMembers parsed = parsedMembersOf(object);
    const bool heldOnce = parsed.heldOnce && parsed.values.size() == lastOf.size();
    bool keepsParsed = heldOnce && parsed.findsEach; // nothing to make anew
    auto children = std::make_shared<Children>();
    for (qsizetype i = 0; i < shape.keys.size(); ++i) {
        const QString &key = shape.keys[i];
        const qsizetype last = lastOf.value(key, -1);
        if (last < 0)
            continue; // placed already
        lastOf.remove(key);
        std::optional<QJsonValue> member;
        if (heldOnce) {
            const auto found = parsed.values.constFind(key);
            if (found != parsed.values.constEnd())
                member = found.value();
        } else {
            // Which of the parser's copies holds the last value cannot be told: it is read
            // from where the text writes it.
            const auto [start, length] = shape.spans[last];
            member = jsonValueOfText(text.sliced(start, length));
        }
        if (!member)
            return std::nullopt;
        std::optional<OrderedJsonValue> ordered = withShape(*member, shape.entries[last], text);
        if (!ordered)
            return std::nullopt;
        keepsParsed = keepsParsed && !ordered->isMadeAnew();
        children->members.append({key, std::move(*ordered)});
    }
    if (keepsParsed)
        return OrderedJsonValue(object, std::move(children));
    // Made anew from the text's members: keys inserted one by one are all kept alike, so the
    // object finds each of them and holds each once, with the value the text gives it last.
    QJsonObject made;
    for (const auto &[key, member] : std::as_const(children->members))
        made.insert(key, member.m_value);
    children->madeAnew = true;
    return OrderedJsonValue(made, std::move(children));
}

bool OrderedJsonValue::isMadeAnew() const
{
    return m_children && m_children->madeAnew;
}

const QList<OrderedJsonValue::Member> &OrderedJsonValue::members() const
{
    static const QList<Member> none;
    return m_children && isObject() ? m_children->members : none;
}

QStringList OrderedJsonValue::keys() const
{
    QStringList keys;
    for (const Member &member : members())
        keys.append(member.first);
    return keys;
}

OrderedJsonValue OrderedJsonValue::member(QStringView key) const
{
    for (const Member &member : members())
        if (member.first == key)
            return member.second;
    return {};
}

const QList<OrderedJsonValue> &OrderedJsonValue::elements() const
{
    static const QList<OrderedJsonValue> none;
    return m_children && isArray() ? m_children->elements : none;
}

QByteArray OrderedJsonValue::toJson() const
{
    QByteArray text;
    if (isObject()) {
        for (const auto &[key, member] : members()) {
            text += text.isEmpty() ? '{' : ',';
            text += jsonText(key) + ':' + member.toJson();
        }
        return text.isEmpty() ? QByteArray("{}") : text + '}';
    }
    if (isArray()) {
        for (const OrderedJsonValue &element : elements()) {
            text += text.isEmpty() ? '[' : ',';
            text += element.toJson();
        }
        return text.isEmpty() ? QByteArray("[]") : text + ']';
    }
    return jsonText(m_value);
}

bool operator==(const OrderedJsonValue &a, const OrderedJsonValue &b)
{
    // Objects and lists by their children: QJsonObject's own comparison goes through its key
    // order, which differs for the same keys read from raw and from escaped text.
    if (a.isObject() || b.isObject())
        return a.isObject() && b.isObject() && a.members() == b.members();
    if (a.isArray() || b.isArray())
        return a.isArray() && b.isArray() && a.elements() == b.elements();
    return a.m_value == b.m_value;
}

} // namespace tavrik
