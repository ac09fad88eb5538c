#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// How the staff methods' replies are read.
namespace tavrik::teamJson {

// The value as text (numbers, flags and lists written out); empty when missing or null.
QString text(const QJsonValue &value);
// True or the number 1; a text never counts.
bool isYes(const QJsonValue &value);
// The map under "message", else the map under "data", else the map itself.
QJsonObject unwrap(const QJsonObject &map);

} // namespace tavrik::teamJson
