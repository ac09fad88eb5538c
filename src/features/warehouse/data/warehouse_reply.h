#pragma once

#include <QJsonObject>
#include <QJsonValue>

namespace tavrik {

// The value a warehouse query answers with: the reply's `message`, or the whole reply when it
// has none (or a null one).
QJsonValue replyValue(const QJsonObject &reply);

} // namespace tavrik
