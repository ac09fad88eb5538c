/*
 * Reads a whole preview at once, for replies the sliced reader leaves alone; both ways must give
 * equal results, so change them together.
 */
#include "features/bazis/domain/bazis_inspect_result.h"

#include "features/bazis/domain/bazis_reading.h"

namespace tavrik {

BazisInspectResult BazisInspectResult::fromJson(const QJsonObject &object)
{
    const QJsonObject values = bazis::unwrapped(object);
    BazisInspectResult read;
    read.products = bazis::recordList<BazisProduct>(values.value(QLatin1String("products")));
    read.totals = BazisTotals::fromJsonValue(values.value(QLatin1String("totals")));
    return read;
}

} // namespace tavrik
