#include "core/api/http_response.h"

#include "core/json/json_value_text.h"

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
    // A blank body is no value either.
    return jsonValueOfText(body).value_or(QJsonValue(QJsonValue::Undefined));
}

} // namespace tavrik
