#pragma once

#include "core/json/row_list.h"

#include <QList>
#include <QtGlobal>

#include <optional>
#include <utility>

namespace tavrik {

// One answer of a server's paged list as a list controller takes it: the rows the list shows,
// and how far the answer took the list through the server's records, counted as the server
// counts them. The two differ where a reader merges rows (several rows of one record) or leaves
// rows out (rows it cannot read): the list goes on from where the server stopped, and ends only
// when the server says so, never because fewer rows were shown.
template<typename Row> struct ListPage
{
    QList<Row> rows;
    // The records of the server's list this answer covered, shown, merged or left out alike.
    qsizetype served = 0;
    // The server's count of every match, when it sends one.
    std::optional<qint64> total;

    // An answer whose every record is shown as its own row.
    static ListPage whole(QList<Row> rows)
    {
        const qsizetype served = rows.size();
        return {std::move(rows), served, std::nullopt};
    }
};

// A page whose rows are read one by one (readRows): every element the server sent is served,
// read or left out alike, so that a row that cannot be read neither ends the list nor makes the
// next page start inside this one.
template<typename Row, typename Elements, typename Read>
ListPage<Row> readListPage(const Elements &elements, Read read, const char *list)
{
    return {readRows<Row>(elements, read, list), qsizetype(elements.size()), std::nullopt};
}

} // namespace tavrik
