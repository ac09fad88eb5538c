/*
 * Reads the import's answer by the shared lenient rules, so missing products give an empty list;
 * payloadOf has already removed one wrapper, and unwrapped removes a second if there is one.
 */
#include "features/bazis/domain/bazis_import_result.h"

#include "features/bazis/domain/bazis_reading.h"

namespace tavrik {

BazisImportResult BazisImportResult::fromJson(const QJsonObject &object)
{
    const QJsonObject values = bazis::unwrapped(object);
    BazisImportResult read;
    read.company = bazis::presentText(values.value(QLatin1String("company")));
    read.totals = BazisTotals::fromJsonValue(values.value(QLatin1String("totals")));
    read.products =
        bazis::recordList<BazisImportedProduct>(values.value(QLatin1String("products")));
    return read;
}

} // namespace tavrik
