#pragma once

#include "core/json/row_list.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace tavrik {

// The list a production query answers with: the reply's `message` (the whole reply when it is
// missing or null), and in it the list under `key`. Any other shape is an empty list, never a
// failure: an order without work orders looks just like that.
QJsonArray listIn(const QJsonObject &reply, const QString &key);

} // namespace tavrik
