/*
 * Turns loosely typed reply values into text, flags and the inner map, so that an unexpected type
 * falls back to a default.
 */
#include "features/team/domain/team_json.h"

#include "core/json/loose_json.h"

namespace tavrik::teamJson {

QString text(const QJsonValue &value)
{
    return jsonTextForm(value).value_or(QString());
}

bool isYes(const QJsonValue &value)
{
    return (value.isBool() && value.toBool()) || (value.isDouble() && value.toDouble() == 1.0);
}

QJsonObject unwrap(const QJsonObject &map)
{
    // Only a map counts as a wrapper: {"message": "ok", "data": {…}} gives the data map.
    for (const char *key : {"message", "data"}) {
        const QJsonValue inner = map.value(QLatin1String(key));
        if (inner.isObject())
            return inner.toObject();
    }
    return map;
}

} // namespace tavrik::teamJson
