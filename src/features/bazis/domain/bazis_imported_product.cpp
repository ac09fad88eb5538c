/*
 * Reads one product's import outcome from loosely typed JSON, where missing values fall back
 * instead of raising.
 */
#include "features/bazis/domain/bazis_imported_product.h"

#include "features/bazis/domain/bazis_reading.h"

namespace tavrik {

bool BazisImportedProduct::isUpdated() const
{
    // Compares without trimming, which suffices for fromJson's values: " Updated " is stored as
    // "Updated" and counts as updated.
    return bomStatus.toLower() == QLatin1String("updated");
}

BazisImportedProduct BazisImportedProduct::fromJson(const QJsonObject &object)
{
    BazisImportedProduct read;
    read.product = bazis::requiredText(object.value(QLatin1String("product")));
    read.item = bazis::requiredText(object.value(QLatin1String("item")));
    read.bom = bazis::requiredText(object.value(QLatin1String("bom")));
    // presentText keeps an empty text, so only an unreadable or absent status becomes "created";
    // optionalText would turn "" into "created" too.
    read.bomStatus = bazis::presentText(object.value(QLatin1String("bom_status")))
                         .value_or(QStringLiteral("created"));
    read.materials = bazis::textList(object.value(QLatin1String("materials")));
    read.materialsWithoutQuantity =
        bazis::textList(object.value(QLatin1String("materials_without_quantity")));
    read.operations = bazis::textList(object.value(QLatin1String("operations")));
    read.operationsAwaitingWorkstation =
        bazis::textList(object.value(QLatin1String("operations_awaiting_workstation")));
    read.salesOrder = bazis::optionalText(object.value(QLatin1String("sales_order")));
    return read;
}

} // namespace tavrik
