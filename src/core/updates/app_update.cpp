/*
 * Builds a release description from the server's JSON, putting a default wherever a field yields
 * no usable value.
 */
#include "core/updates/app_update.h"

#include "core/json/loose_json.h"

namespace tavrik {

AppUpdate AppUpdate::fromJson(const QJsonObject &json)
{
    const auto text = [&json](const char *key) {
        return jsonTextForm(json.value(QLatin1String(key))).value_or(QString());
    };
    // Compared by type as well as value: the text "true" or the number 2 leaves the update
    // optional.
    const QJsonValue mandatory = json.value(QLatin1String("mandatory"));
    return {
        .version = text("version"),
        .build = jsonWholeNumber(json.value(QLatin1String("build"))).value_or(0),
        .url = text("url"),
        .notes = text("notes"),
        .mandatory = mandatory == QJsonValue(true) || mandatory == QJsonValue(1),
    };
}

} // namespace tavrik
