#pragma once

#include "core/json/row_list.h"
#include "core/json/rows_asked.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace tavrik {

// The list a production query answers with: the reply's `message` (the whole reply when it is
// missing or null), and in it the list under `key`. Any other shape is an empty list, never a
// failure: an order without work orders looks just like that.
QJsonArray listIn(const QJsonObject &reply, const QString &key);
// What a read of `asked` rows of the list under `key` keeps of its reply: the first `asked`
// elements of the list wherever listIn may find it.
RowsAsked rowsAskedIn(const QString &key, qsizetype asked);

} // namespace tavrik
