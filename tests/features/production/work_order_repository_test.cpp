/*
 * Runs the work order and workstation repositories against a fake HTTP site and checks both the
 * query each read sends and what it makes of the reply. The first group of tests calls a
 * repository directly, while the second reads through providers in a container, which adds keeping
 * results, invalidation and the retry policy. A test registers its reply before it awaits a read,
 * because the answer and the recorded requests both come from that site. Registering a route again
 * replaces its earlier reply, which is how one test serves several answers in turn.
 */
#include "features/production/data/work_order_repository.h"
#include "features/production/data/workstation_repository.h"

#include "core/api/frappe_exception.h"
#include "core/api/http_client_providers.h"
#include "core/api/retry_policy.h"
#include "features/outbox/outbox_test_support.h"
#include "features/production/production_replies.h"
#include "support/failure_of.h"
#include "support/fake_site.h"
#include "support/qt_printers.h"
#include "support/wait_for.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace tavrik::test::work_order_repository_test {

const QString ordersRoute = "/api/method/" + WorkOrderRepository::workOrdersPath;
const QString operationsRoute = "/api/method/" + WorkOrderRepository::operationsPath;

// Keeps the order of the reply, so one comparison covers which rows were read, how many and in
// what sequence.
QStringList names(const QList<WorkOrder> &orders)
{
    QStringList read;
    for (const WorkOrder &order : orders)
        read.append(order.name);
    return read;
}

class WorkOrderRepositoryTest : public ::testing::Test
{
protected:
    // Declared before the repository because members are initialised in this order and the
    // repository's client is built from the site.
    FakeSite site;
    WorkOrderRepository repository{clientOf(site)};
};

// The third argument is the offset: 20 is sent in the first call, and 0 when it is left out.
TEST_F(WorkOrderRepositoryTest, AsksForAPageWithItsStatusAndTrimmedSearch)
{
    site.on("GET", ordersRoute, FakeReply::json(listReply("orders", {workOrderRow("WO 1+")})));
    const ListPage<WorkOrder> page = awaitTask(
        repository.fetchPage(20, "  WO 1+ ", 20, WorkOrderStatus::stockPartiallyReserved));
    EXPECT_EQ(names(page.rows), QStringList{"WO 1+"});
    const RecordedRequest &request = site.requests().last();
    // The path is spelled out here instead of taken from the constant, so a change to the constant
    // fails the test.
    EXPECT_EQ(request.rawPath, "/api/method/tavrik_manufacturing.api.queries.work_orders");
    // The raw query is compared because the encoding matters: the plus goes out as %2B, since a
    // bare plus may be decoded as a space. The outer blanks of the search are gone, the inner one
    // stays as %20.
    EXPECT_EQ(request.rawQuery, "limit=20&offset=20&status=Stock%20Partially%20Reserved"
                                "&search=WO%201%2B");

    // A search of blanks trims to nothing and is left out of the query altogether, as is a status
    // not given, while the offset is still sent as 0.
    awaitTask(repository.fetchPage(20, "   "));
    EXPECT_EQ(site.requests().last().queryValue("search"), std::nullopt);
    EXPECT_EQ(site.requests().last().queryValue("status"), std::nullopt);
    EXPECT_EQ(site.requests().last().queryValue("offset"), "0");
}

TEST_F(WorkOrderRepositoryTest, AsksForTheFirstFiftyOperations)
{
    site.on("GET", operationsRoute,
            FakeReply::json(listReply("operations", {operationRow("OP-1", "Раскрой"), 7})));
    const QList<WorkOrderOperation> operations = awaitTask(repository.fetchOperations("WO-1"));
    ASSERT_EQ(operations.size(), 1); // the element that is no object is skipped
    EXPECT_EQ(operations.first().title(), "Раскрой");
    const RecordedRequest &request = site.requests().last();
    EXPECT_EQ(request.queryValue("work_order"), "WO-1");
    EXPECT_EQ(request.queryValue("limit"), "50");
    EXPECT_EQ(request.queryValue("offset"), "0");
}

// A malformed list must not fail the read: a message that is an array, text or an object without a
// usable list gives no rows.
TEST_F(WorkOrderRepositoryTest, AReplyWithoutAUsableListIsAnEmptyList)
{
    const QJsonObject replies[] = {
        {{"message", QJsonArray{workOrderRow("WO-1")}}},
        {{"message", QJsonObject{{"total", 3}}}},
        {{"message", QJsonObject{{"orders", "WO-1"}}}},
        {{"message", "ok"}},
        {},
        // Without a message the top level is read.
        {{"message", QJsonValue::Null}, {"orders", QJsonArray{workOrderRow("WO-9")}}},
    };
    for (const QJsonObject &reply : replies) {
        site.on("GET", ordersRoute, FakeReply::json(reply));
        // Looks at the top level only. The reply with "orders" inside its message therefore
        // expects no rows, and just the last one, whose message is null, expects WO-9.
        const QStringList expected = reply.contains("orders") ? QStringList{"WO-9"} : QStringList{};
        EXPECT_EQ(names(awaitTask(repository.fetchPage(20, {})).rows), expected)
            << QJsonDocument(reply).toJson().toStdString();
    }
}

// There is no separate filter for a deal: its name goes out as the ordinary search text, with a
// limit of 50.
TEST_F(WorkOrderRepositoryTest, AsksForADealsWorkOrdersByItsName)
{
    site.on("GET", ordersRoute, FakeReply::json(listReply("orders", {workOrderRow("WO-1")})));
    awaitTask(repository.fetchForDeal("SO-0042"));
    EXPECT_EQ(site.requests().last().queryValue("limit"), "50");
    EXPECT_EQ(site.requests().last().queryValue("search"), "SO-0042");
}

class WorkOrderDetailTest : public ::testing::Test
{
protected:
    WorkOrderDetailTest()
    {
        // The real retry policy is passed in, so the request counts below show how the providers
        // behave on failure, not just a single call.
        container =
            std::make_unique<Container>(std::vector<Override>{frappeClientProvider.overrideWith(
                                            [this](Ref &) { return clientOf(site); })},
                                        retryPolicy);
    }

    // Declared before the container so that it is destroyed after it: the client override captures
    // this fixture and reads the site.
    FakeSite site;
    std::unique_ptr<Container> container;
};

TEST_F(WorkOrderDetailTest, FindsTheExactNameAmongTheFirstTwentyMatches)
{
    // WO-10 also matches a search for WO-1 and stands first, so taking the first row instead of
    // comparing names would fail here.
    site.on("GET", ordersRoute,
            FakeReply::json(listReply("orders", {workOrderRow("WO-10"), workOrderRow("WO-1")})));
    EXPECT_EQ(awaitTask(container->future(workOrderDetailProvider("WO-1"))).name, "WO-1");
    EXPECT_EQ(site.requests().last().rawQuery, "limit=20&offset=0&search=WO-1");
}

// The names run from WO-10 to WO-119, so a full page of twenty holds no WO-1. The lookup stops
// there and asks for no second page.
TEST_F(WorkOrderDetailTest, AnotherCaseOrATwentyFirstMatchIsNotFoundAfterOneRequest)
{
    QJsonArray twenty;
    for (int i = 0; i < 20; ++i)
        twenty.append(workOrderRow(QStringLiteral("WO-1%1").arg(i)));
    const QJsonArray replies[] = {{workOrderRow("wo-1")}, twenty};
    for (const QJsonArray &rows : replies) {
        site.clearRequests();
        // Without this the second round would get the failure kept from the first and send no
        // request.
        container->invalidate(workOrderDetailProvider("WO-1"));
        site.on("GET", ordersRoute, FakeReply::json(listReply("orders", rows)));
        const auto failure = failureOf(container->future(workOrderDetailProvider("WO-1")));
        EXPECT_EQ(failure.kind, "NotFoundFailure");
        EXPECT_EQ(failure.message, "Work Order WO-1 not found");
        // One request also shows that a work order not found is not retried.
        EXPECT_EQ(site.requests().size(), 1);
    }
}

TEST_F(WorkOrderDetailTest, APermissionFailureIsNotRetriedAndADroppedConnectionIsRetriedTwice)
{
    site.on("GET", ordersRoute, FakeReply::failure(403, "PermissionError", {"Нет доступа"}));
    const auto refused = failureOf(container->future(workOrderDetailProvider("WO-1")));
    EXPECT_EQ(refused.kind, "PermissionFailure");
    EXPECT_EQ(refused.message, "Нет доступа");
    EXPECT_EQ(site.requests().size(), 1);

    site.clearRequests();
    site.on("GET", ordersRoute, FakeReply::drop());
    // Another work order's name gives a provider with no result yet, so the refusal kept for WO-1
    // plays no part.
    const auto dropped = failureOf(container->future(workOrderDetailProvider("WO-2")));
    EXPECT_EQ(dropped.kind, "NetworkFailure");
    // Three attempts at least (Qt itself may resend a request on a reused connection).
    EXPECT_GE(site.requests().size(), 3);
}

// The second await is answered from the kept result, so the count stays at 1 until the
// invalidation brings it to 2.
TEST_F(WorkOrderDetailTest, OperationsAreKeptPerWorkOrderUntilInvalidated)
{
    site.on("GET", operationsRoute,
            FakeReply::json(listReply("operations", {operationRow("OP-1", "Раскрой")})));
    awaitTask(container->future(workOrderOperationsProvider("WO-1")));
    awaitTask(container->future(workOrderOperationsProvider("WO-1")));
    EXPECT_EQ(site.requests().size(), 1);
    container->invalidate(workOrderOperationsProvider("WO-1"));
    awaitTask(container->future(workOrderOperationsProvider("WO-1")));
    EXPECT_EQ(site.requests().size(), 2);
}

TEST_F(WorkOrderDetailTest, WorkstationsAndAQueueAreReadFromTheirLists)
{
    // This reply has no message around it, so the list is read from the top level, and the element
    // "x" is skipped as no object.
    site.on("GET", "/api/method/" + WorkstationRepository::workstationsPath,
            FakeReply::json(
                QJsonObject{{"workstations", QJsonArray{workstationRow("Раскрой", 60), "x"}}}));
    const QList<WorkstationItem> stations = awaitTask(container->future(workstationsProvider));
    ASSERT_EQ(stations.size(), 1);
    EXPECT_EQ(stations.first().waiting, 60);
    EXPECT_EQ(site.requests().last().queryValue("limit"), "50");

    site.on("GET", "/api/method/" + WorkstationRepository::stationQueuePath,
            FakeReply::json(listReply("operations", {stationOperationRow("OP-1", "WO-1")})));
    const QList<StationOperation> queue =
        awaitTask(container->future(stationQueueProvider("Раскрой")));
    ASSERT_EQ(queue.size(), 1);
    EXPECT_EQ(queue.first().workOrder, "WO-1");
    EXPECT_EQ(site.requests().last().queryValue("workstation"), "Раскрой");

    site.on("GET", "/api/method/" + WorkstationRepository::workstationsPath,
            FakeReply::json(QJsonObject{{"message", QJsonObject{{"workstations", "none"}}}}));
    // The stations read above are still kept, so the new reply is seen only after invalidating.
    // Text in place of the list then reads as an empty list.
    container->invalidate(workstationsProvider);
    EXPECT_TRUE(awaitTask(container->future(workstationsProvider)).isEmpty());
}

} // namespace tavrik::test::work_order_repository_test
