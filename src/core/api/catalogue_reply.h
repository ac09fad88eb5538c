#pragma once

#include "core/api/method_body.h"
#include "core/api/method_params.h"
#include "core/json/row_list.h"
#include "core/json/rows_asked.h"
#include "core/pagination/list_page.h"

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

// What a read of `asked` catalogue rows keeps of its reply: the first `asked` elements of each
// list where catalogueElements may find it.
RowsAsked catalogueRowsAsked(const QString &listKey, qsizetype asked);

// One page of a catalogue list: each object of its elements (catalogueElements) read by
// `Row::fromJson`; the others are left out and counted under `list`. The server's count of every
// match stands beside the rows of a map (listTotal).
template<typename Row>
ListPage<Row> cataloguePage(const QJsonObject &reply, const QString &listKey, const char *list)
{
    return readListPage<Row>(catalogueElements(reply, listKey), &Row::fromJson, list,
                             listTotal(methodBody(reply)));
}

// Adds the value, trimmed, under `key` when something is left of it.
void putTrimmed(MethodParams &params, const QString &key, const std::optional<QString> &value);

} // namespace tavrik
