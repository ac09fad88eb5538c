#include "core/api/http_response.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace tavrik {

QList<QByteArray> HttpResponse::headerValues(const QByteArray &name) const
{
    const QByteArray wanted = name.toLower();
    QList<QByteArray> values;
    for (const auto &[headerName, value] : headers) {
        if (headerName.toLower() != wanted)
            continue;
        // The network stack joins repeated Set-Cookie headers with line breaks.
        if (wanted == "set-cookie")
            values.append(value.split('\n'));
        else
            values.append(value);
    }
    return values;
}

QJsonValue HttpResponse::json() const
{
    if (body.trimmed().isEmpty())
        return QJsonValue(QJsonValue::Undefined);
    // Wrapping in a list lets the parser accept any top-level value, not only objects and lists.
    QJsonParseError error;
    const auto document = QJsonDocument::fromJson("[" + body + "]", &error);
    if (error.error != QJsonParseError::NoError || !document.isArray() ||
        document.array().size() != 1)
        return QJsonValue(QJsonValue::Undefined);
    return document.array().first();
}

} // namespace tavrik
