/*
 * Turns one loosely shaped JSON row into a warehouse value and gives that value a hash. Missing
 * keys do not stop the parsing but leave empty texts, false flags and a zero count, so a caller
 * that must tell an empty row from a warehouse has to check beforehand.
 */
#include "features/warehouses/domain/warehouse_entry.h"

#include "core/json/loose_json.h"

#include <initializer_list>

namespace tavrik {

namespace {

// The first key that is present and not null decides, even when its text trims to nothing: for the
// keys `warehouse`, `name`, the row {"warehouse": " ", "name": "A"} gives an empty text, not "A".
QString firstTrimmedText(const QJsonObject &row, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        const QJsonValue value = row.value(QLatin1String(key));
        if (!value.isUndefined() && !value.isNull())
            return textForm(value).trimmed();
    }
    return {};
}

// Only JSON true or the number 1: a text, even "1", is no flag.
bool flag(const QJsonValue &value)
{
    return value.isBool() ? value.toBool() : value.isDouble() && value.toDouble() == 1.0;
}

} // namespace

WarehouseEntry WarehouseEntry::fromJson(const QJsonObject &row)
{
    QJsonObject source = row;
    // The repository has already unwrapped the reply once, so this opens a second wrapping. A
    // `message` that is not an object is passed over for `data`, and failing that the row itself
    // is read.
    if (const QJsonValue message = row.value(QLatin1String("message")); message.isObject())
        source = message.toObject();
    else if (const QJsonValue data = row.value(QLatin1String("data")); data.isObject())
        source = data.toObject();
    WarehouseEntry entry;
    // The two orders differ on purpose of meaning: {"warehouse": "W-1", "name": "Main"} gives the
    // id "W-1" and the name "Main", while a row with `name` alone gives the same text for both.
    entry.id = firstTrimmedText(source, {"warehouse", "name"});
    entry.name = firstTrimmedText(source, {"name", "warehouse_name", "warehouse"});
    entry.disabled = flag(source.value(QLatin1String("disabled")));
    entry.positions = looseTruncatedInteger(source.value(QLatin1String("positions"))).value_or(0);
    entry.isShippingDefault = flag(source.value(QLatin1String("is_shipping_default")));
    return entry;
}

size_t qHash(const WarehouseEntry &entry, size_t seed)
{
    // Takes in the same five members that the defaulted equality compares, so equal entries hash
    // alike.
    return qHashMulti(seed, entry.id, entry.name, entry.disabled, entry.positions,
                      entry.isShippingDefault);
}

} // namespace tavrik
