/*
 * Reads one material line, keeping absent figures apart from zero: {"name": " Board ", "code": "",
 * "qty": "2,5"} gives name "Board", no code, qty 2.5 and no price, while a price of 0 stays 0.
 */
#include "features/bazis/domain/bazis_material.h"

#include "features/bazis/domain/bazis_reading.h"

namespace tavrik {

BazisMaterial BazisMaterial::fromJson(const QJsonObject &object)
{
    BazisMaterial read;
    read.syncId = bazis::optionalText(object.value(QLatin1String("sync_id")));
    read.name = bazis::requiredText(object.value(QLatin1String("name")));
    read.code = bazis::optionalText(object.value(QLatin1String("code")));
    read.owner = bazis::optionalText(object.value(QLatin1String("owner")));
    read.kind = bazis::optionalText(object.value(QLatin1String("kind")));
    read.unit = bazis::optionalText(object.value(QLatin1String("unit")));
    read.qty = bazis::decimal(object.value(QLatin1String("qty")));
    read.price = bazis::decimal(object.value(QLatin1String("price")));
    return read;
}

} // namespace tavrik
