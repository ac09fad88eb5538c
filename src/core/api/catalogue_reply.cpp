/*
 * Finds the list in a catalogue reply and narrows it to objects, and builds the matching request
 * side: which places to cut to the rows asked for, and optional text parameters.
 */
#include "core/api/catalogue_reply.h"

#include "core/api/method_body.h"

#include <QJsonArray>

namespace tavrik {

namespace {

QJsonValue rowsOf(const QJsonValue &body, const QString &listKey)
{
    if (!body.isObject())
        return body;
    const QJsonObject map = body.toObject();
    // The first key present wins even when its value is no list: a null under "items" hides a
    // filled "data" and yields no rows.
    for (const QString &key : {listKey, QStringLiteral("items"), QStringLiteral("data")})
        if (map.contains(key))
            return map.value(key);
    return {};
}

} // namespace

QJsonArray catalogueElements(const QJsonObject &reply, const QString &listKey)
{
    return rowsOf(methodBody(reply), listKey).toArray();
}

RowsAsked catalogueRowsAsked(const QString &listKey, qsizetype asked)
{
    // Covers a reply whose "message" is itself the list; the places added next cover lists held
    // under a key.
    QList<QStringList> places{{QStringLiteral("message")}};
    places.append(methodBodyPlaces({listKey, QStringLiteral("items"), QStringLiteral("data")}));
    return {places, asked, RowsAsked::Rows::elements};
}

QList<QJsonObject> catalogueRows(const QJsonObject &reply, const QString &listKey)
{
    QList<QJsonObject> rows;
    const QJsonArray array = catalogueElements(reply, listKey);
    rows.reserve(array.size());
    for (const QJsonValue &row : array)
        if (row.isObject())
            rows.append(row.toObject());
    return rows;
}

void putTrimmed(MethodParams &params, const QString &key, const std::optional<QString> &value)
{
    // An absent value and a blank one are treated alike: params stays as it was.
    const QString trimmed = value.value_or(QString()).trimmed();
    if (!trimmed.isEmpty())
        params = params.with(key, trimmed);
}

} // namespace tavrik
