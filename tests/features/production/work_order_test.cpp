/*
 * Checks how rows of server JSON become work orders, operations, workstations and queue entries,
 * and what is then derived from them: status, label, title, progress and lateness. No network is
 * involved, as rows are built in place or by shared helpers and handed straight to the parsing
 * functions. Most checks are tables of input and expected value, printing the input on failure.
 * The types differ in how strictly they read a field, so a rule seen for one should not be assumed
 * for another.
 */
#include "features/production/data/work_order_repository.h"
#include "features/production/domain/station_operation.h"
#include "features/production/domain/work_order.h"
#include "features/production/domain/work_order_operation.h"
#include "features/production/domain/workstation_item.h"
#include "l10n/lookup_app_localizations.h"

#include "core/api/json_type_error.h"
#include "features/production/production_replies.h"
#include "support/qt_printers.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace tavrik::test::work_order_test {

// Text that does not parse gives an empty object, not an error, so a typo in a literal would
// quietly test a row without fields.
QJsonObject object(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

// Case and outer blanks count here, unlike for operation statuses: "in process" and " In Process"
// both fall back to draft.
TEST(WorkOrderStatus, IsMatchedExactlyAndUnknownIsDraft)
{
    const std::pair<std::optional<QString>, WorkOrderStatus> cases[] = {
        {"In Process", WorkOrderStatus::inProcess},
        {"Stock Partially Reserved", WorkOrderStatus::stockPartiallyReserved},
        {"Cancelled", WorkOrderStatus::cancelled},
        {"in process", WorkOrderStatus::draft},
        {" In Process", WorkOrderStatus::draft},
        {"Paused", WorkOrderStatus::draft},
        {std::nullopt, WorkOrderStatus::draft},
    };
    for (const auto &[wire, expected] : cases)
        EXPECT_EQ(workOrderStatusFromWire(wire), expected) << wire.value_or("(none)").toStdString();
    // The round trip covers the statuses the table leaves out: two sharing one wire text, or one
    // missing from the parser, would fail here.
    for (const WorkOrderStatus status : allWorkOrderStatuses())
        EXPECT_EQ(workOrderStatusFromWire(wireOf(status)), status);
}

// One label is sampled per language, across both kinds of status, so this shows that the lookups
// are connected and not that each label is right.
TEST(WorkOrderStatus, HasALabelInEveryLanguage)
{
    EXPECT_EQ(workOrderStatusLabel(WorkOrderStatus::stockPartiallyReserved,
                                   *lookupAppLocalizations("en")),
              "Stock partly reserved");
    EXPECT_EQ(workOrderStatusLabel(WorkOrderStatus::cancelled, *lookupAppLocalizations("ru")),
              "Отменён");
    EXPECT_EQ(workOrderOperationStatusLabel(WorkOrderOperationStatus::inProgress,
                                            *lookupAppLocalizations("kk")),
              "Орындалуда");
    EXPECT_EQ(intentOf(WorkOrderStatus::stopped), StatusIntent::danger);
    EXPECT_EQ(intentOf(WorkOrderOperationStatus::completed), StatusIntent::success);
}

// Several spellings lead to one status: "Work In Progress" and "in process" are both in progress,
// and the single-L "CANCELED" is cancelled. An unknown or absent text becomes pending, which
// leaves the operation open to completion.
TEST(WorkOrderOperationStatus, IsReadTrimmedAndWithoutCase)
{
    const std::pair<std::optional<QString>, WorkOrderOperationStatus> cases[] = {
        {"  Work In Progress ", WorkOrderOperationStatus::inProgress},
        {"in process", WorkOrderOperationStatus::inProgress},
        {"CANCELED", WorkOrderOperationStatus::cancelled},
        {"Completed", WorkOrderOperationStatus::completed},
        {"closed", WorkOrderOperationStatus::closed},
        {"Done", WorkOrderOperationStatus::pending},
        {std::nullopt, WorkOrderOperationStatus::pending},
    };
    for (const auto &[wire, expected] : cases)
        EXPECT_EQ(workOrderOperationStatusFromWire(wire), expected)
            << wire.value_or("(none)").toStdString();
}

// A quantity of zero or less gives 0, so 5 produced of 0 never divides by zero. Otherwise the
// ratio is clamped: 12 of 10 gives 1, -2 of 10 gives 0, and 4 of 10 stays 0.4.
TEST(WorkOrder, ProgressStaysWithinZeroAndOne)
{
    const struct
    {
        double qty, produced, expected;
    } cases[] = {{0, 5, 0}, {10, 12, 1}, {10, -2, 0}, {10, 4, 0.4}, {-1, 1, 0}};
    for (const auto &c : cases) {
        WorkOrder order;
        order.qty = c.qty;
        order.producedQty = c.produced;
        EXPECT_DOUBLE_EQ(order.progress(), c.expected) << c.qty << " " << c.produced;
    }
}

TEST(WorkOrder, IsLateOnlyAfterItsPlannedEndWhileOpen)
{
    const QDate day(2024, 5, 1);
    const auto at = [&](int dayOffset, QTime time) {
        return QDateTime(day.addDays(dayOffset), time);
    };
    // The planned end goes through the parser because its text decides whether it is a date alone
    // or a moment. The status is set afterwards, which spares each case its wire text.
    const auto order = [](const char *plannedEnd, WorkOrderStatus status) {
        WorkOrder o = WorkOrderRepository::fromJson(
            QJsonObject{{"name", "WO-1"}, {"planned_end_date", plannedEnd}});
        o.status = status;
        return o;
    };
    // With a date alone, 2024-05-01 is not late at 23:59:59 that day but is at 00:00 the next.
    // With a time the comparison is strict: 14:00:00 is on time and 14:00:01 late. Draft and
    // stopped orders still count as open, while completed, closed and cancelled ones are not late
    // even nine days on, nor is an order without a planned end.
    const struct
    {
        const char *plannedEnd;
        WorkOrderStatus status;
        QDateTime now;
        bool late;
    } cases[] = {
        // A date alone lasts through its own day.
        {"2024-05-01", WorkOrderStatus::inProcess, at(0, QTime(0, 0, 1)), false},
        {"2024-05-01", WorkOrderStatus::inProcess, at(0, QTime(23, 59, 59)), false},
        {"2024-05-01", WorkOrderStatus::inProcess, at(1, QTime(0, 0)), true},
        {"2024-05-01", WorkOrderStatus::stopped, at(1, QTime(0, 0)), true},
        {"2024-05-01", WorkOrderStatus::draft, at(3, QTime(9, 0)), true},
        // A time is compared as it is.
        {"2024-05-01 14:00:00", WorkOrderStatus::inProcess, at(0, QTime(14, 0)), false},
        {"2024-05-01 14:00:00", WorkOrderStatus::inProcess, at(0, QTime(14, 0, 1)), true},
        {"2024-05-01", WorkOrderStatus::completed, at(9, QTime(0, 0)), false},
        {"2024-05-01", WorkOrderStatus::closed, at(9, QTime(0, 0)), false},
        {"2024-05-01", WorkOrderStatus::cancelled, at(9, QTime(0, 0)), false},
        {"", WorkOrderStatus::inProcess, at(9, QTime(0, 0)), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(order(c.plannedEnd, c.status).isLateAt(c.now), c.late)
            << c.plannedEnd << " at " << c.now.toString(Qt::ISODate).toStdString();
}

TEST(WorkOrder, IsReadFromTheServersRow)
{
    const WorkOrder read = WorkOrderRepository::fromJson(workOrderRow("WO-1"));
    EXPECT_EQ(read.name, "WO-1");
    EXPECT_EQ(read.status, WorkOrderStatus::inProcess);
    EXPECT_EQ(read.title(), "Кухня «Алма» 2,4 м");
    EXPECT_EQ(read.salesOrder, "SO-2024-0042");
    EXPECT_EQ(read.originatingDeal, "CRM-DEAL-2024-0007");
    ASSERT_TRUE(read.plannedEndDate);
    EXPECT_TRUE(read.plannedEndDate->dateOnly);
    EXPECT_EQ(read.actualEndDate, std::nullopt);

    // A number is accepted as the name and text as a quantity, while unreadable "x" counts as 0.
    // The deal is trimmed and also fills the missing sales order, so both read D-1.
    const WorkOrder onlyDeal = WorkOrderRepository::fromJson(
        object(R"({"name":42,"originating_deal":" D-1 ","qty":"12.5","produced_qty":"x"})"));
    EXPECT_EQ(onlyDeal.name, "42");
    EXPECT_EQ(onlyDeal.salesOrder, "D-1");
    EXPECT_EQ(onlyDeal.originatingDeal, "D-1");
    EXPECT_DOUBLE_EQ(onlyDeal.qty, 12.5);
    EXPECT_DOUBLE_EQ(onlyDeal.producedQty, 0);
    EXPECT_EQ(onlyDeal.title(), "42");

    // The fallback works the other way too: a sales order alone fills the originating deal. The
    // title takes the production item before the name, which served above when there was no item.
    const WorkOrder onlyOrder =
        WorkOrderRepository::fromJson(object(R"({"sales_order":"SO-1","production_item":"P"})"));
    EXPECT_EQ(onlyOrder.originatingDeal, "SO-1");
    EXPECT_EQ(onlyOrder.title(), "P");
    EXPECT_EQ(onlyOrder.status, WorkOrderStatus::draft);
}

// Fractions are cut, not rounded: 2.9 gives 2, and the text "3.5" gives 3. A boolean is no number
// and leaves the sequence unset.
TEST(WorkOrderOperation, ReadsItsSequenceAndTitle)
{
    const std::pair<const char *, std::optional<qint64>> sequences[] = {
        {R"({"sequence":2.9})", 2},
        {R"({"sequence":"3"})", 3},
        {R"({"sequence":"3.5"})", 3},
        {R"({"sequence":true})", std::nullopt},
    };
    for (const auto &[json, expected] : sequences)
        EXPECT_EQ(WorkOrderOperation::fromJson(object(json)).sequence, expected) << json;

    const WorkOrderOperation unnamed =
        WorkOrderOperation::fromJson(object(R"({"name":"OP-7","status":"Completed"})"));
    EXPECT_EQ(unnamed.title(), "OP-7");
    EXPECT_FALSE(unnamed.canComplete());
    // "Done" is not a known status, so it reads as pending and the operation can still be
    // completed, unlike the "Completed" one above.
    EXPECT_TRUE(WorkOrderOperation::fromJson(object(R"({"status":"Done"})")).canComplete());
    const WorkOrderOperation full = WorkOrderOperation::fromJson(operationRow("OP-1", "Раскрой"));
    EXPECT_EQ(full.title(), "Раскрой");
    EXPECT_DOUBLE_EQ(full.plannedMinutes, 45.5);
}

// Unreadable, null or absent counts become 0, but 1e20, as number or text, exceeds a 64-bit
// integer and gives no value, so callers must handle a count that is unset.
TEST(WorkstationItem, CountsWhatWaitsByTheIntegerRule)
{
    const std::pair<const char *, std::optional<qint64>> cases[] = {
        {R"({"name":"Раскрой","waiting":"7"})", 7},
        {R"({"name":"Раскрой","waiting":7.9})", 7},
        {R"({"name":"Раскрой","waiting":"7.5"})", 7},
        {R"({"name":"Раскрой","waiting":"1e20"})", std::nullopt},
        {R"({"name":"Раскрой","waiting":"семь"})", 0},
        {R"({"name":"Раскрой"})", 0},
        {R"({"name":"Раскрой","waiting":null})", 0},
        {R"({"name":"Раскрой","waiting":60})", 60},
        {R"({"name":"Раскрой","waiting":1e20})", std::nullopt},
    };
    for (const auto &[json, expected] : cases)
        EXPECT_EQ(WorkstationItem::fromJson(object(json)).waiting, expected) << json;
    EXPECT_EQ(WorkstationItem::fromJson(object(R"({"waiting":1})")).name, "");
    // A missing name reads as empty, but one of the wrong type throws, whereas a work order turns
    // the number 42 into the name "42".
    EXPECT_THROW(WorkstationItem::fromJson(object(R"({"name":5})")), JsonTypeError);
}

TEST(StationOperation, KeepsTheDueDateAsTextAndConvertsForTheCompletionDialog)
{
    const StationOperation read = StationOperation::fromJson(stationOperationRow("OP-9", "WO-3"));
    EXPECT_EQ(read.dueOn, "2025-03-01");
    // Blank text counts as no due date, so a set value always has something to show.
    EXPECT_EQ(StationOperation::fromJson(object(R"({"due_on":"  "})")).dueOn, std::nullopt);
    EXPECT_THROW(StationOperation::fromJson(object(R"({"name":"OP","work_order":7})")),
                 JsonTypeError);

    // The completion dialog works on work order operations, so a queue entry is converted first.
    // The workstation comes out unset and the scrap as 0, while status, completed quantity,
    // planned minutes and sequence keep their values.
    const WorkOrderOperation converted = read.toWorkOrderOperation();
    EXPECT_EQ(converted.name, "OP-9");
    EXPECT_EQ(converted.operation, "Кромка");
    EXPECT_EQ(converted.workstation, std::nullopt);
    EXPECT_EQ(converted.status, "Work In Progress");
    EXPECT_DOUBLE_EQ(converted.completedQty, 3);
    EXPECT_DOUBLE_EQ(converted.scrapQty, 0);
    EXPECT_DOUBLE_EQ(converted.plannedMinutes, 30);
    EXPECT_EQ(converted.sequence, 2);

    // The absent operation must stay unset through the conversion, since the title falls back to
    // the name, here OP-2.
    const StationOperation unnamedStep = StationOperation::fromJson(object(R"({"name":"OP-2"})"));
    EXPECT_EQ(unnamedStep.operation, std::nullopt);
    EXPECT_EQ(unnamedStep.toWorkOrderOperation().title(), "OP-2");
}

} // namespace tavrik::test::work_order_test
