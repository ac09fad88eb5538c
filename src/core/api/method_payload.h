#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

namespace tavrik {

// How the methods that answer under "message" or "data" are read (items, staff).

// A reply's "message", or its "data" when "message" is null or missing.
QJsonValue messageOrData(const QJsonObject &reply);
// Where messageOrData finds its value (RowsAsked's places).
QList<QStringList> messageOrDataPlaces();

// The objects of a payload that must be a list, in its order; an element of another kind is
// left out. Any other payload fails as a ServerFailure with `unexpectedMessage`.
QList<QJsonObject> payloadObjects(const QJsonValue &payload, const QString &unexpectedMessage);

// Each object read as a `Row` (Row::fromJson), in order.
template<typename Row> QList<Row> objectsAs(const QList<QJsonObject> &objects)
{
    QList<Row> rows;
    rows.reserve(objects.size());
    for (const QJsonObject &object : objects)
        rows.append(Row::fromJson(object));
    return rows;
}

// A payload that must be an object holding something; anything else fails as a ServerFailure
// with `unexpectedMessage`.
QJsonObject filledPayloadObject(const QJsonValue &payload, const QString &unexpectedMessage);

} // namespace tavrik
