#include "core/json/ordered_json_value.h"

#include "core/json/json_value_text.h"
#include "core/json/ordered_json.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

#include <vector>

namespace tavrik {

struct OrderedJsonValue::Children
{
    QList<Member> members;
    QList<OrderedJsonValue> elements;
};

// The keys of a JSON text's objects, in its order, and nothing of its values: QJsonDocument
// reads the values, and the two are put together afterwards.
struct OrderedJsonValue::KeyShape
{
    QStringList keys;              // an object's keys as written, repeated ones included
    std::vector<KeyShape> entries; // the shape of each member's value, or of each element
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
            std::optional<KeyShape> value = readValue();
            if (!value)
                return std::nullopt;
            shape.keys.append(std::move(*key));
            shape.entries.push_back(std::move(*value));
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
        ordered = withShape(value, *shape);
    // Not expected for a text the parser took; the value is still right, in sorted order.
    return ordered ? *ordered : OrderedJsonValue(value);
}

std::optional<OrderedJsonValue> OrderedJsonValue::withShape(const QJsonValue &value,
                                                            const KeyShape &shape)
{
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        if (!shape.keys.isEmpty() || size_t(array.size()) != shape.entries.size())
            return std::nullopt;
        auto children = std::make_shared<Children>();
        for (qsizetype i = 0; i < array.size(); ++i) {
            std::optional<OrderedJsonValue> element = withShape(array.at(i), shape.entries[i]);
            if (!element)
                return std::nullopt;
            children->elements.append(std::move(*element));
        }
        return OrderedJsonValue(value, std::move(children));
    }
    if (!value.isObject())
        return shape.entries.empty() ? std::optional(OrderedJsonValue(value, nullptr))
                                     : std::nullopt;
    // A key written twice: its last value, at the place of its first.
    QHash<QString, qsizetype> lastOf;
    for (qsizetype i = 0; i < shape.keys.size(); ++i)
        lastOf.insert(shape.keys[i], i);
    const QJsonObject object = value.toObject();
    if (lastOf.size() != object.size())
        return std::nullopt;
    auto children = std::make_shared<Children>();
    for (qsizetype i = 0; i < shape.keys.size(); ++i) {
        const QString &key = shape.keys[i];
        const qsizetype last = lastOf.value(key, -1);
        if (last < 0)
            continue; // placed already
        lastOf.remove(key);
        const auto found = object.constFind(key);
        if (found == object.constEnd())
            return std::nullopt;
        std::optional<OrderedJsonValue> member = withShape(found.value(), shape.entries[last]);
        if (!member)
            return std::nullopt;
        children->members.append({key, std::move(*member)});
    }
    return OrderedJsonValue(value, std::move(children));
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
    if (a.m_value != b.m_value)
        return false;
    // Equal values have the same keys; only their order can differ.
    const QList<OrderedJsonValue::Member> &left = a.members();
    const QList<OrderedJsonValue::Member> &right = b.members();
    for (qsizetype i = 0; i < left.size(); ++i)
        if (left[i].first != right[i].first || !(left[i].second == right[i].second))
            return false;
    const QList<OrderedJsonValue> &leftElements = a.elements();
    const QList<OrderedJsonValue> &rightElements = b.elements();
    for (qsizetype i = 0; i < leftElements.size(); ++i)
        if (!(leftElements[i] == rightElements[i]))
            return false;
    return true;
}

} // namespace tavrik
