#pragma once

#include "core/json/format_failure.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QLoggingCategory>
#include <QtGlobal>

#include <optional>
#include <utility>

namespace tavrik {

Q_DECLARE_LOGGING_CATEGORY(serverRowsLog)

// A list row without what makes it a row (the identifier every action on it sends, a field its
// list cannot do without): its list goes on without it. Read alone, it fails like any record
// that cannot be read.
class UnreadableRow : public FormatFailure
{
public:
    using FormatFailure::FormatFailure;
};

// Tells the log, once for a page, how many of its rows were left out; nothing when none was.
void reportRowsLeftOut(const char *list, qsizetype count);

// Tells the log, once for a reply, that it held more rows than its read asked for.
void reportRowsBeyondAsked(const char *list, qsizetype held, qsizetype asked);

namespace rowList {

inline std::optional<QJsonObject> objectOf(const QJsonObject &row)
{
    return row;
}

inline std::optional<QJsonObject> objectOf(const QJsonValue &row)
{
    return row.isObject() ? std::optional(row.toObject()) : std::nullopt;
}

template<typename Row> void append(QList<Row> &rows, Row row, qsizetype &)
{
    rows.append(std::move(row));
}

// A reader that answers none has left its row out.
template<typename Row> void append(QList<Row> &rows, std::optional<Row> row, qsizetype &leftOut)
{
    if (row)
        rows.append(std::move(*row));
    else
        ++leftOut;
}

// One element of a list as readRows reads it, into `records` or counted as left out.
template<typename Row, typename Element, typename Read>
void readInto(QList<Row> &records, const Element &element, Read &read, qsizetype &leftOut)
{
    const std::optional<QJsonObject> row = objectOf(element);
    if (!row) {
        ++leftOut;
        return;
    }
    try {
        append(records, read(*row), leftOut);
    } catch (const UnreadableRow &) {
        ++leftOut;
    }
}

} // namespace rowList

// Every row of a list that is an object, read by `read` in the server's order. An element that
// is no object, a row `read` refuses with UnreadableRow, or one it answers none for, is left out
// and counted in the log under `list`; any other failure fails the whole list, where its reader
// says so.
template<typename Row, typename Rows, typename Read>
QList<Row> readRows(const Rows &rows, Read read, const char *list)
{
    QList<Row> records;
    records.reserve(rows.size());
    qsizetype leftOut = 0;
    for (const auto &element : rows)
        rowList::readInto(records, element, read, leftOut);
    reportRowsLeftOut(list, leftOut);
    return records;
}

} // namespace tavrik
