/*
 * Keeps call parameters in a list searched from the front, so the order they were given in carries
 * into the JSON text.
 */
#include "core/api/method_params.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace tavrik {

MethodParams::MethodParams(std::initializer_list<std::pair<QString, QJsonValue>> entries)
{
    // Repeated names are all kept: after a=1, a=2, value("a") gives 1 while toObject() holds 2.
    for (const auto &[name, value] : entries)
        m_entries.append({name, value});
}

MethodParams MethodParams::fromObject(const QJsonObject &object)
{
    MethodParams params;
    // QJsonObject iterates sorted by key, so the entries come out in that order, not in the order
    // of insertion.
    for (auto it = object.begin(); it != object.end(); ++it)
        params.m_entries.append({it.key(), it.value()});
    return params;
}

MethodParams MethodParams::with(const QString &name, const QJsonValue &value) const
{
    MethodParams copy = *this;
    // Works on the copy, so this object keeps its old value; only the first match is replaced.
    for (auto &entry : copy.m_entries) {
        if (entry.first == name) {
            entry.second = value;
            return copy;
        }
    }
    copy.m_entries.append({name, value});
    return copy;
}

bool MethodParams::contains(const QString &name) const
{
    for (const auto &entry : m_entries) {
        if (entry.first == name)
            return true;
    }
    return false;
}

QJsonValue MethodParams::value(const QString &name) const
{
    for (const auto &entry : m_entries) {
        if (entry.first == name)
            return entry.second;
    }
    // Undefined marks a missing name; a name given as null comes back as null.
    return QJsonValue(QJsonValue::Undefined);
}

QByteArray MethodParams::toJsonText() const
{
    OrderedJson json;
    for (const auto &[name, value] : m_entries)
        json.insert(name, value);
    return json.toJson();
}

QJsonObject MethodParams::toObject() const
{
    QJsonObject object;
    for (const auto &[name, value] : m_entries)
        object.insert(name, value);
    return object;
}

} // namespace tavrik
