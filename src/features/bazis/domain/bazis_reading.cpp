/*
 * Turns loosely typed JSON values into texts, numbers and lists for the records' fromJson methods,
 * giving an empty text, none, zero or an empty list where a value does not fit.
 */
#include "features/bazis/domain/bazis_reading.h"

#include "core/json/loose_json.h"

namespace tavrik::bazis {

QString requiredText(const QJsonValue &value)
{
    return scalarTextForm(value).value_or(QString()).trimmed();
}

std::optional<QString> optionalText(const QJsonValue &value)
{
    const QString text = requiredText(value);
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

std::optional<QString> presentText(const QJsonValue &value)
{
    return trimmedTextForm(value);
}

std::optional<double> decimal(const QJsonValue &value)
{
    // A decimal comma becomes a point before the number is read: "12,5" gives 12.5.
    if (value.isString())
        return looseNumber(value.toString().replace(QLatin1Char(','), QLatin1Char('.')));
    return looseNumber(value);
}

qint64 count(const QJsonValue &value)
{
    return looseTruncatedInteger(value).value_or(0);
}

QStringList textList(const QJsonValue &value)
{
    QStringList texts;
    for (const QJsonValue &element : value.toArray()) {
        // A null, a list or a map in a list of names names nothing.
        const QString text = requiredText(element);
        if (!text.isEmpty())
            texts.append(text);
    }
    return texts;
}

QJsonObject unwrapped(const QJsonObject &object)
{
    // Only an object counts, so {"message": "ok", "data": {}} yields `data`. One level is removed
    // per call, and an empty `message` object still wins over a filled `data`.
    if (const QJsonValue message = object.value(QLatin1String("message")); message.isObject())
        return message.toObject();
    if (const QJsonValue data = object.value(QLatin1String("data")); data.isObject())
        return data.toObject();
    return object;
}

} // namespace tavrik::bazis
