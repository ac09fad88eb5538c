/*
 * Checks how a list of JSON rows is read when some rows are bad: such rows are dropped and counted
 * in one log line, while a value of the wrong type fails the whole list. The small readers nameOf
 * and nameOrNone turn a row's name into a result, an empty answer or one of two exceptions. The
 * same cases run through the direct reader and through the one spread over turns, which must agree
 * in rows and in log.
 */
#include "core/api/json_type_error.h"
#include "core/json/row_list.h"
#include "core/json/rows_over_turns.h"

#include "support/debug_log.h"
#include "support/qt_printers.h"
#include "support/wait_for.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace tavrik {
namespace {

// A row is its `name`; `"cannot"` has nothing that makes it a row, `"none"` is answered with
// none by the readers that answer so, and `"wrong"` holds a value that fails its whole list.
QString nameOf(const QJsonObject &row)
{
    const QString name = row.value(QLatin1String("name")).toString();
    // The type of the exception decides the outcome: UnreadableRow costs this one row,
    // JsonTypeError below costs the list.
    if (name == QLatin1String("cannot"))
        throw UnreadableRow("no row");
    if (name == QLatin1String("wrong"))
        throw JsonTypeError("wrong type");
    return name;
}

std::optional<QString> nameOrNone(const QJsonObject &row)
{
    // Both exceptions of nameOf pass straight through here; only a name that was read can become
    // an empty answer.
    const QString name = nameOf(row);
    return name == QLatin1String("none") ? std::nullopt : std::optional(name);
}

QJsonArray rowsOf(const char *json)
{
    return QJsonDocument::fromJson(json).array();
}

struct RowListCase
{
    const char *rows;
    QStringList read;
    QStringList logged;
};

TEST(RowList, LeavesOutOnlyTheRowsThatCannotBeReadAndCountsThemOnce)
{
    const RowListCase cases[] = {
        {R"([{"name":"a"},{"name":"b"}])", {"a", "b"}, {}},
        {R"([{"name":"a"},{"name":"cannot"},7,"x",null,{"name":"cannot"},{"name":"b"}])",
         {"a", "b"},
         {"orders: 5 rows left out"}},
        {R"([{"name":"a"},{"name":"none"},{"name":"cannot"}])", {"a"}, {"orders: 2 rows left out"}},
        {"[]", {}, {}},
    };
    for (const RowListCase &c : cases) {
        // A fresh log for each case, so lines written by one case are not compared with the next.
        const test::DebugLog log;
        // In the second case two rows are named cannot and three are not objects (7, "x" and
        // null), which makes the 5 in the log. In the third, an empty answer counts like an
        // unreadable row: 1 + 1 = 2. With nothing left out, no line is logged.
        EXPECT_EQ(readRows<QString>(rowsOf(c.rows), &nameOrNone, "orders"), c.read) << c.rows;
        EXPECT_EQ(log.lines(), c.logged) << c.rows;
    }
    // Read a row per turn, the same rows and the same count in the log.
    for (const RowListCase &c : cases) {
        const test::DebugLog log;
        EXPECT_EQ(test::awaitTask(readRowsOverTurns<QString>(rowsOf(c.rows), &nameOrNone, "orders",
                                                             std::chrono::milliseconds(0))),
                  c.read)
            << c.rows;
        EXPECT_EQ(log.lines(), c.logged) << c.rows;
    }
    // The rows may also come as a list of objects, and the reader may return a plain value instead
    // of an optional.
    QList<QJsonObject> objects;
    for (const QJsonValue &row : rowsOf(R"([{"name":"a"},{"name":"cannot"}])"))
        objects.append(row.toObject());
    EXPECT_EQ(readRows<QString>(objects, &nameOf, "orders"), QStringList{"a"});
}

TEST(RowList, AWrongTypeStillFailsTheWholeList)
{
    EXPECT_THROW(readRows<QString>(rowsOf(R"([{"name":"a"},{"name":"wrong"}])"), &nameOf, "orders"),
                 JsonTypeError);
    // The wrong row stands between two good ones, so the exception has to travel out of the task
    // and through awaitTask after reading has begun.
    EXPECT_THROW(test::awaitTask(readRowsOverTurns<QString>(
                     rowsOf(R"([{"name":"a"},{"name":"wrong"},{"name":"b"}])"), &nameOf, "orders",
                     std::chrono::milliseconds(0))),
                 JsonTypeError);
}

} // namespace
} // namespace tavrik
