#include "features/items/domain/item.h"

#include "core/json/loose_json.h"

#include <initializer_list>

namespace tavrik {

namespace {

// The value of the first key present with a non-null value.
std::optional<QJsonValue> firstValue(const QJsonObject &json,
                                     std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        const QJsonValue value = json.value(QLatin1String(key));
        if (!value.isNull() && !value.isUndefined())
            return value;
    }
    return std::nullopt;
}

// A text as it stands, a number as its shortest decimal text, true or false, from the first
// key holding one. A list or a map is no text (it would be shown, and sent back with a new
// price, as its JSON): it counts as absent.
QString textOf(const QJsonObject &json, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        if (std::optional<QString> text = scalarTextForm(json.value(QLatin1String(key))))
            return *text;
    }
    return {};
}

std::optional<double> priceOf(const QJsonObject &json)
{
    const std::optional<QJsonValue> value =
        firstValue(json, {"price", "sale_price", "rate", "standard_rate"});
    // Only a number or a text holding one is a price; false, a list or a map are none.
    return value ? looseNumber(*value) : std::nullopt;
}

} // namespace

Item Item::fromJson(const QJsonObject &json)
{
    return {textOf(json, {"code", "item_code", "name"}),
            textOf(json, {"name", "item_name", "code"}), textOf(json, {"unit", "stock_uom", "uom"}),
            textOf(json, {"description"}), priceOf(json)};
}

QJsonObject Item::toJson() const
{
    QJsonObject json{{QStringLiteral("code"), code},
                     {QStringLiteral("name"), name},
                     {QStringLiteral("unit"), unit}};
    if (!description.isEmpty())
        json.insert(QStringLiteral("description"), description);
    if (price)
        json.insert(QStringLiteral("price"), *price);
    return json;
}

size_t qHash(const Item &item, size_t seed)
{
    return qHashMulti(seed, item.code, item.name, item.unit, item.description,
                      item.price.has_value(), item.price.value_or(0.0));
}

} // namespace tavrik
