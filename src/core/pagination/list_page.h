#pragma once

#include "core/json/loose_json.h"
#include "core/json/row_list.h"

#include <QJsonObject>
#include <QJsonValue>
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

// The page as a list that pages on while pages come back full takes it: the server's count is
// left out, so that a count gone stale since (records added meanwhile) never ends the list short
// of its last record. Readers whose count serves elsewhere (a search's figure) keep it there.
template<typename Row> ListPage<Row> pagedOnByFullPages(ListPage<Row> page)
{
    page.total.reset();
    return page;
}

// The server's count of every match as an answer states it beside its rows: `total`, a whole
// number or the whole part of a figure, as a number or as text. None when the answer is no map,
// states none, or states what no list can count (below zero, beyond every whole number).
inline std::optional<qint64> listTotal(const QJsonValue &answer)
{
    const std::optional<qint64> total =
        looseTruncatedInteger(answer.toObject().value(QLatin1String("total")));
    return total && *total >= 0 ? total : std::nullopt;
}

// A page whose rows are read one by one (readRows): every element the server sent is served,
// read or left out alike, so that a row that cannot be read neither ends the list nor makes the
// next page start inside this one. `total` is the server's count (listTotal), when it sent one:
// a list that reached it asks for no page after it.
template<typename Row, typename Elements, typename Read>
ListPage<Row> readListPage(const Elements &elements, Read read, const char *list,
                           std::optional<qint64> total = std::nullopt)
{
    return {readRows<Row>(elements, read, list), qsizetype(elements.size()), total};
}

} // namespace tavrik
