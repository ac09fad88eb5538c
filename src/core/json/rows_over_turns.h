#pragma once

#include "core/async/next_turn.h"
#include "core/json/row_list.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QJsonArray>

#include <chrono>

namespace tavrik {

// readRows, a slice of rows per turn of the event loop, each slice at most `sliceBudget` long:
// reading tens of thousands of rows at once would hold the window. The same rows come out, and
// a row that fails its list fails it the same way.
template<typename Row, typename Read>
QCoro::Task<QList<Row>>
readRowsOverTurns(QJsonArray rows, Read read, const char *list,
                  std::chrono::milliseconds sliceBudget = std::chrono::milliseconds(8))
{
    QList<Row> records;
    records.reserve(rows.size());
    qsizetype leftOut = 0;
    QElapsedTimer slice;
    slice.start();
    for (const auto &element : rows) {
        if (slice.elapsed() >= sliceBudget.count()) {
            QCoro::Task<> pause = nextTurn();
            co_await std::move(pause);
            slice.restart();
        }
        rowList::readInto(records, element, read, leftOut);
    }
    reportRowsLeftOut(list, leftOut);
    co_return records;
}

} // namespace tavrik
