/*
 * Reads loosely typed JSON values as text or as an int, returning none where no sensible reading
 * exists. Both readers branch on the JSON type first, and the whole-number reader holds decimal
 * texts to the same int range as numbers.
 */
#include "core/updates/update_json.h"

#include "core/json/json_numbers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace tavrik {

namespace {

bool isIntegral(double number)
{
    // The range test comes before any cast, because converting a double outside int's range is
    // undefined behaviour; 7.0 passes, 7.5 and 3e9 do not.
    return std::isfinite(number) && number == std::trunc(number) &&
           number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

} // namespace

std::optional<QString> jsonTextForm(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        if (const auto whole = jsonInteger(value))
            return QString::number(*whole);
        const double number = value.toDouble();
        // A whole number beyond 64 bits (1e19) is no version anyone gave: it reads as absent.
        if (!std::isfinite(number) || number == std::trunc(number))
            return std::nullopt;
        // Only fractions get here, written with Qt's default six significant digits: 1.5 gives
        // "1.5", 1.2345678 gives "1.23457".
        return QString::number(number);
    }
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    default:
        return std::nullopt;
    }
}

std::optional<int> jsonWholeNumber(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        return isIntegral(number) ? std::optional<int>(static_cast<int>(number)) : std::nullopt;
    }
    if (!value.isString())
        return std::nullopt;
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
    const QString text = value.toString();
    if (!decimal.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    // The pattern does not bound the length, so "3000000000" passes it and only `ok` turns the
    // overflow into none.
    const int number = text.toInt(&ok, 10);
    return ok ? std::optional<int>(number) : std::nullopt;
}

} // namespace tavrik
