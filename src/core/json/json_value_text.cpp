#include "core/json/json_value_text.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace tavrik {

std::optional<QJsonValue> jsonValueOfText(QByteArrayView text)
{
    // Wrapped in a list, the parser takes a value of any kind; a text of two values ("1,2")
    // still makes a list of two and is refused.
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray("[") + text.toByteArray() + ']', &error);
    if (error.error != QJsonParseError::NoError || document.array().size() != 1)
        return std::nullopt;
    return document.array().first();
}

} // namespace tavrik
