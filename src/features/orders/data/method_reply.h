#pragma once

#include <QJsonObject>

namespace tavrik {

// What an order section's command answers: the reply's `message` when it is there, else the
// whole reply; anything but an object reads as an empty one.
QJsonObject methodReplyMap(const QJsonObject &reply);

} // namespace tavrik
