#pragma once

#include <QJsonValue>
#include <QString>

namespace tavrik {

// A server value as text, whatever its kind: a text as it is, anything else as its compact JSON
// text ("12", "true", "null"); an absent value reads "null". Identifiers that a record keeps
// without showing are read this way, so a numeric name still tells records apart.
QString textFormOf(const QJsonValue &value);

} // namespace tavrik
