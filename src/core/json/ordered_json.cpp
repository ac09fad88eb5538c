#include "core/json/ordered_json.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace tavrik {

namespace {

// QJsonDocument encodes only objects and arrays: encode the value as a one-element array.
QByteArray encodeValue(const QJsonValue &value)
{
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

} // namespace

OrderedJson &OrderedJson::insert(const QString &key, const QJsonValue &value)
{
    m_members.emplace_back(key, encodeValue(value));
    return *this;
}

OrderedJson &OrderedJson::insert(const QString &key, const OrderedJson &object)
{
    m_members.emplace_back(key, object.toJson());
    return *this;
}

OrderedJson &OrderedJson::insert(const QString &key, const QList<OrderedJson> &array)
{
    m_members.emplace_back(key, arrayToJson(array));
    return *this;
}

QByteArray OrderedJson::toJson() const
{
    QByteArray text = "{";
    for (size_t i = 0; i < m_members.size(); ++i) {
        if (i > 0)
            text += ',';
        text += encodeValue(m_members[i].first) + ':' + m_members[i].second;
    }
    return text + '}';
}

QJsonObject OrderedJson::toObject() const
{
    return QJsonDocument::fromJson(toJson()).object();
}

QByteArray OrderedJson::arrayToJson(const QList<OrderedJson> &array)
{
    QByteArray text = "[";
    for (qsizetype i = 0; i < array.size(); ++i) {
        if (i > 0)
            text += ',';
        text += array[i].toJson();
    }
    return text + ']';
}

} // namespace tavrik
