/*
 * Reads one operation, in which a figure that cannot be read stays absent instead of becoming
 * zero, so "minutes": "1,5" gives 1.5 and null gives none.
 */
#include "features/bazis/domain/bazis_operation.h"

#include "features/bazis/domain/bazis_reading.h"

namespace tavrik {

BazisOperation BazisOperation::fromJson(const QJsonObject &object)
{
    BazisOperation read;
    read.syncId = bazis::optionalText(object.value(QLatin1String("sync_id")));
    read.name = bazis::requiredText(object.value(QLatin1String("name")));
    read.qty = bazis::decimal(object.value(QLatin1String("qty")));
    read.price = bazis::decimal(object.value(QLatin1String("price")));
    read.minutes = bazis::decimal(object.value(QLatin1String("minutes")));
    return read;
}

} // namespace tavrik
