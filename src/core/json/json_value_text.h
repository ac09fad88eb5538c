#pragma once

#include <QByteArrayView>
#include <QJsonValue>

#include <optional>

namespace tavrik {

// The one JSON value of a text, of any kind (a bare string or number too, which QJsonDocument
// alone refuses); none when the text is not exactly one JSON value. Every reading of a whole
// reply or message that may be a scalar goes through here.
std::optional<QJsonValue> jsonValueOfText(QByteArrayView text);

} // namespace tavrik
