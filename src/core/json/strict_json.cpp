#include "core/json/strict_json.h"

#include "core/api/json_type_error.h"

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

std::optional<double> strictOptionalNumber(const QJsonObject &row, const QString &key)
{
    const QJsonValue value = row.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isDouble())
        throw JsonTypeError(QStringLiteral("%1 is not a number").arg(key).toStdString());
    return value.toDouble();
}

std::optional<bool> strictOptionalFlag(const QJsonObject &row, const QString &key)
{
    const QJsonValue value = row.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isBool())
        throw JsonTypeError(QStringLiteral("%1 is not a flag").arg(key).toStdString());
    return value.toBool();
}

} // namespace tavrik
