#pragma once

#include "core/api/method_params.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace tavrik {

// What the catalogue methods (hardware, materials) answer and take alike.

// The rows of a reply: its body (methodBody) when that is a list, else the first of `listKey`,
// "items" and "data" that the body holds; only the objects among them. Anything else is no row.
QList<QJsonObject> catalogueRows(const QJsonObject &reply, const QString &listKey);
// The same list with every element the server sent, objects or not (none when there is no
// list): what a paged list counts where the server's next page starts.
QJsonArray catalogueElements(const QJsonObject &reply, const QString &listKey);

// Adds the value, trimmed, under `key` when something is left of it.
void putTrimmed(MethodParams &params, const QString &key, const std::optional<QString> &value);

} // namespace tavrik
