#pragma once

#include "core/json/ordered_json.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

#include <initializer_list>
#include <utility>

namespace tavrik {

// The parameters of a server call: named JSON values that keep the order they were given in,
// in a JSON body as well as in a query.
class MethodParams
{
public:
    using Entry = QPair<QString, QJsonValue>;

    MethodParams() = default;
    MethodParams(std::initializer_list<std::pair<QString, QJsonValue>> entries);
    static MethodParams fromObject(const QJsonObject &object);

    // Replaces the value of an existing name in place, or appends the name.
    MethodParams with(const QString &name, const QJsonValue &value) const;

    bool isEmpty() const { return m_entries.isEmpty(); }
    bool contains(const QString &name) const;
    QJsonValue value(const QString &name) const;
    const QList<Entry> &entries() const { return m_entries; }

    // The JSON text of an object with the entries in order.
    QByteArray toJsonText() const;
    QJsonObject toObject() const;

    friend bool operator==(const MethodParams &, const MethodParams &) = default;

private:
    QList<Entry> m_entries;
};

} // namespace tavrik
