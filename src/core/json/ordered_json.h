#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <utility>
#include <vector>

namespace tavrik {

// A JSON object written with its keys in the order they were inserted (QJsonObject sorts them),
// for stored records and request bodies whose key order is part of their format.
class OrderedJson
{
public:
    OrderedJson &insert(const QString &key, const QJsonValue &value);
    OrderedJson &insert(const QString &key, const OrderedJson &object);
    OrderedJson &insert(const QString &key, const QList<OrderedJson> &array);

    // Compact JSON text.
    QByteArray toJson() const;
    QJsonObject toObject() const;

    static QByteArray arrayToJson(const QList<OrderedJson> &array);

private:
    std::vector<std::pair<QString, QByteArray>> m_members; // key, encoded value
};

// The compact JSON text of any value, scalars included (an undefined value as null).
QByteArray jsonText(const QJsonValue &value);

} // namespace tavrik
