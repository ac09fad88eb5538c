/*
 * Reads the reply to a start command field by field and puts a default where a value is missing or
 * unreadable, so a partial reply still gives a usable result.
 */
#include "features/production/domain/start_production_result.h"

#include "core/json/loose_json.h"

#include <QJsonArray>
#include <QJsonObject>

namespace tavrik {

namespace {

BlockingMaterial blockingMaterialOf(const QJsonObject &row)
{
    // The shortage falls back to 0 and the code to an empty text, while a missing unit stays
    // unset.
    return {looseText(row.value(QLatin1String("item_code"))).value_or(QString()),
            looseNumber(row.value(QLatin1String("physical_shortage_qty"))).value_or(0),
            looseText(row.value(QLatin1String("uom")))};
}

} // namespace

StartProductionResult StartProductionResult::fromJson(const QJsonValue &result)
{
    const QJsonObject object = result.toObject();
    StartProductionResult read;
    read.status =
        looseText(object.value(QLatin1String("status"))).value_or(QStringLiteral("unknown"));
    // Only the boolean counts: a text "true" or a 1 is not the server's answer.
    const QJsonValue toppedUp = object.value(QLatin1String("topped_up"));
    read.toppedUp = toppedUp.isBool() && toppedUp.toBool();
    const QJsonArray materials = object.value(QLatin1String("blocking_materials")).toArray();
    for (const QJsonValue &material : materials) {
        // Entries that are not objects are skipped: an object followed by the number 5 gives one
        // material. A value that is no array gives none.
        if (material.isObject())
            read.blockingMaterials.append(blockingMaterialOf(material.toObject()));
    }
    read.message = looseText(object.value(QLatin1String("message")));
    return read;
}

} // namespace tavrik
