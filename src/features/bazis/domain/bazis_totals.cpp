/*
 * Turns the JSON of a reply into the four export counts: fromJsonValue sorts out anything that is
 * not an object, and fromJson passes each member through bazis::count, which gets an undefined
 * value for an absent key.
 */
#include "features/bazis/domain/bazis_totals.h"

#include "features/bazis/domain/bazis_reading.h"

namespace tavrik {

BazisTotals BazisTotals::fromJson(const QJsonObject &object)
{
    BazisTotals read;
    read.products = bazis::count(object.value(QLatin1String("products")));
    read.parts = bazis::count(object.value(QLatin1String("parts")));
    read.materials = bazis::count(object.value(QLatin1String("materials")));
    read.operations = bazis::count(object.value(QLatin1String("operations")));
    return read;
}

BazisTotals BazisTotals::fromJsonValue(const QJsonValue &value)
{
    return value.isObject() ? fromJson(value.toObject()) : BazisTotals{};
}

} // namespace tavrik
