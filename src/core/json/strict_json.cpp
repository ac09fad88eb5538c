#include "core/json/strict_json.h"

#include "core/api/json_type_error.h"
#include "core/json/json_numbers.h"
#include "l10n/whole_figure.h"

namespace tavrik {

QString strictText(const QJsonObject &row, const QString &key)
{
    const QJsonValue value = row.value(key);
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isString())
        throw JsonTypeError(QStringLiteral("%1 is not a text").arg(key).toStdString());
    return value.toString();
}

namespace {

// The value under the key when it is present and not null; JsonTypeError when it is present
// but fails the check.
std::optional<QJsonValue> present(const QJsonObject &row, const QString &key,
                                  bool (QJsonValue::*is)() const, const char *type)
{
    const QJsonValue value = row.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!(value.*is)())
        throw JsonTypeError(
            QStringLiteral("%1 is not %2").arg(key, QLatin1String(type)).toStdString());
    return value;
}

} // namespace

std::optional<QString> strictTextOrNone(const QJsonObject &row, const QString &key)
{
    const auto value = present(row, key, &QJsonValue::isString, "a text");
    return value ? std::optional(value->toString()) : std::nullopt;
}

std::optional<bool> strictBool(const QJsonObject &row, const QString &key)
{
    const auto value = present(row, key, &QJsonValue::isBool, "true or false");
    return value ? std::optional(value->toBool()) : std::nullopt;
}

namespace {

// The figure under the key (a number, or a text writing one); JsonTypeError for any other
// value present.
std::optional<JsonFigure> strictFigure(const QJsonObject &row, const QString &key)
{
    const QJsonValue value = row.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    const std::optional<JsonFigure> figure = jsonFigure(value);
    if (!figure)
        throw JsonTypeError(QStringLiteral("%1 is not a number").arg(key).toStdString());
    return figure;
}

} // namespace

std::optional<double> strictNumber(const QJsonObject &row, const QString &key)
{
    const std::optional<JsonFigure> figure = strictFigure(row, key);
    return figure ? std::optional(figure->number) : std::nullopt;
}

std::optional<QJsonObject> strictObject(const QJsonObject &row, const QString &key)
{
    const auto value = present(row, key, &QJsonValue::isObject, "an object");
    return value ? std::optional(value->toObject()) : std::nullopt;
}

std::optional<QJsonArray> strictArray(const QJsonObject &row, const QString &key)
{
    const auto value = present(row, key, &QJsonValue::isArray, "a list");
    return value ? std::optional(value->toArray()) : std::nullopt;
}

std::optional<qint64> strictTruncatedInteger(const QJsonObject &row, const QString &key)
{
    const std::optional<JsonFigure> figure = strictFigure(row, key);
    if (!figure)
        return std::nullopt;
    if (figure->whole)
        return figure->whole;
    const std::optional<qint64> whole = wholeFigure(figure->number, FigureRounding::towardZero);
    if (!whole)
        throw JsonTypeError(QStringLiteral("%1 is out of range").arg(key).toStdString());
    return whole;
}

} // namespace tavrik
