/*
 * Reads one product and, through recordList, its nested parts, materials and operations. The
 * sliced and the whole reading of a preview both end here, so a change to a field reaches both; a
 * missing or malformed nested list becomes an empty one.
 */
#include "features/bazis/domain/bazis_product.h"

#include "features/bazis/domain/bazis_reading.h"

namespace tavrik {

BazisProduct BazisProduct::fromJson(const QJsonObject &object)
{
    BazisProduct read;
    read.name = bazis::requiredText(object.value(QLatin1String("name")));
    read.article = bazis::optionalText(object.value(QLatin1String("article")));
    read.order = bazis::optionalText(object.value(QLatin1String("order")));
    read.qty = bazis::decimal(object.value(QLatin1String("qty")));
    read.price = bazis::decimal(object.value(QLatin1String("price")));
    read.parts = bazis::recordList<BazisPart>(object.value(QLatin1String("parts")));
    read.materials = bazis::recordList<BazisMaterial>(object.value(QLatin1String("materials")));
    read.operations = bazis::recordList<BazisOperation>(object.value(QLatin1String("operations")));
    return read;
}

} // namespace tavrik
