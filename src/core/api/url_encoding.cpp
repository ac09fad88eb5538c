/*
 * Writes method parameters as a URL query: each value first becomes text by its JSON type, then
 * name and text are percent-encoded and joined.
 */
#include "core/api/url_encoding.h"

#include <QUrl>

#include <cmath>

namespace tavrik {

QByteArray encodeUriComponent(const QString &text)
{
    return QUrl::toPercentEncoding(text);
}

QString queryValueText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return QString();
    case QJsonValue::Double: {
        // JSON numbers are doubles here; a whole number must not be written as "20.0".
        const double number = value.toDouble();
        // The bound, 2^53, keeps the cast to qint64 from overflowing; larger whole numbers go to
        // jsonText, as 2.5 does.
        if (std::trunc(number) == number && std::abs(number) < 9007199254740992.0)
            return QString::number(static_cast<qint64>(number));
        return QString::fromUtf8(jsonText(value));
    }
    default:
        return QString::fromUtf8(jsonText(value));
    }
}

QByteArray encodeQuery(const MethodParams &params)
{
    QByteArray query;
    for (const auto &[name, value] : params.entries()) {
        // Each entry writes at least "=", so the next one gets its "&" even after an empty name
        // and value.
        if (!query.isEmpty())
            query += '&';
        query += encodeUriComponent(name) + '=' + encodeUriComponent(queryValueText(value));
    }
    return query;
}

} // namespace tavrik
