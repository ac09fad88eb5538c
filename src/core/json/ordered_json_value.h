#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <optional>
#include <utility>

namespace tavrik {

// A JSON value read from its text with each object's keys in the order the text gives them
// (QJsonObject sorts them), for what the screens show in the server's order. Immutable; copies
// share what was read.
class OrderedJsonValue
{
public:
    using Member = std::pair<QString, OrderedJsonValue>;

    // Undefined.
    OrderedJsonValue() = default;
    // A value that comes without its text: its objects' keys in QJsonObject's (sorted) order.
    explicit OrderedJsonValue(const QJsonValue &value);

    // The one JSON value of a text, of any kind (scalars too); none when the text is not one
    // JSON value. The value is the one QJsonDocument reads: an object that names a key twice
    // keeps its last value, at the place where the key first came.
    static std::optional<OrderedJsonValue> fromJson(QByteArrayView text);

    const QJsonValue &value() const { return m_value; }
    bool isObject() const { return m_value.isObject(); }
    bool isArray() const { return m_value.isArray(); }
    bool isUndefined() const { return m_value.isUndefined(); }
    bool isNull() const { return m_value.isNull(); }
    bool isString() const { return m_value.isString(); }

    // An object's members in order; empty for any other value.
    const QList<Member> &members() const;
    QStringList keys() const;
    // An object's member; undefined when absent or when this is no object.
    OrderedJsonValue member(QStringView key) const;
    // A list's elements; empty for any other value.
    const QList<OrderedJsonValue> &elements() const;

    // Compact JSON text with the keys in their order (undefined as null).
    QByteArray toJson() const;

    // Equal values whose objects list their keys in the same order.
    friend bool operator==(const OrderedJsonValue &a, const OrderedJsonValue &b);

private:
    struct Children; // the members of an object or the elements of a list
    struct KeyShape;
    class KeyShapeReader;

    OrderedJsonValue(QJsonValue value, std::shared_ptr<const Children> children);
    bool isMadeAnew() const;
    // The value with the key order of its shape, read from `text`; none when the two do not
    // match.
    static std::optional<OrderedJsonValue> withShape(const QJsonValue &value, const KeyShape &shape,
                                                     QByteArrayView text);
    static std::optional<OrderedJsonValue>
    arrayWithShape(const QJsonArray &array, const KeyShape &shape, QByteArrayView text);
    static std::optional<OrderedJsonValue>
    objectWithShape(const QJsonObject &object, const KeyShape &shape, QByteArrayView text);

    QJsonValue m_value = QJsonValue(QJsonValue::Undefined);
    std::shared_ptr<const Children> m_children; // objects and lists only
};

} // namespace tavrik
