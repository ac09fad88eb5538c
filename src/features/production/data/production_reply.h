#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace tavrik {

// The list a production query answers with: the reply's `message` (the whole reply when it is
// missing or null), and in it the list under `key`. Any other shape is an empty list, never a
// failure: an order without work orders looks just like that.
QJsonArray listIn(const QJsonObject &reply, const QString &key);

// Every element that is an object, read in the server's order; other elements are skipped.
template<typename Row, typename Reader> QList<Row> readRows(const QJsonArray &rows, Reader read)
{
    QList<Row> records;
    records.reserve(rows.size());
    for (const QJsonValue &row : rows) {
        if (row.isObject())
            records.append(read(row.toObject()));
    }
    return records;
}

} // namespace tavrik
