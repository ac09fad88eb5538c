#pragma once

#include "core/api/frappe_client.h"
#include "core/api/method_params.h"
#include "core/json/row_list.h"

#include <QCoro/QCoroTask>

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace tavrik {

// The list a production query answers with: the reply's `message` (the whole reply when it is
// missing or null), and in it the list under `key`. Any other shape is an empty list, never a
// failure: an order without work orders looks just like that.
QJsonArray listIn(const QJsonObject &reply, const QString &key);
// The list under `key` (listIn) of a production query that asked for `asked` rows: the reply
// read as it arrives, the list holding no more than the first `asked` of its elements; the log
// told under `list` when the server sent more.
QCoro::Task<QJsonArray> listRowsIn(FrappeClient client, QString path, MethodParams params,
                                   QString key, qsizetype asked, const char *list);

} // namespace tavrik
