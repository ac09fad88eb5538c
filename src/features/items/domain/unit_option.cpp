#include "features/items/domain/unit_option.h"

#include "core/json/loose_json.h"

namespace tavrik {

namespace {

// The text form of a text, number or flag; none otherwise (a list or a map is no text).
std::optional<QString> presentText(const QJsonValue &value)
{
    return scalarTextForm(value);
}

} // namespace

UnitOption UnitOption::fromJson(const QJsonObject &json)
{
    const std::optional<QString> unit = presentText(json.value(QLatin1String("unit")));
    const std::optional<QString> label = presentText(json.value(QLatin1String("label")));
    return {unit.value_or(QString()), label ? *label : unit.value_or(QString())};
}

QJsonObject UnitOption::toJson() const
{
    return {{QStringLiteral("unit"), unit}, {QStringLiteral("label"), label}};
}

} // namespace tavrik
