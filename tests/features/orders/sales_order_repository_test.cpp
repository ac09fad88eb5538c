/*
 * Pins down how sales orders and their deliveries are requested and decoded: the query the
 * repository builds, the reply shapes it accepts, and which field values it tolerates or refuses.
 * Tests on the fixture route a reply on a fake site, await a repository call, then look at the
 * decoded rows or the recorded request. The others skip the network and hand JSON straight to
 * fromJson. Between them they separate a value that falls back to a default, such as an unknown
 * status, from one whose JSON type is wrong for its field and throws JsonTypeError.
 */
#include "features/orders/data/sales_order_repository.h"

#include "core/api/json_type_error.h"
#include "features/outbox/outbox_test_support.h"
#include "l10n/display_formats.h"
#include "l10n/whole_figure.h"
#include "support/fake_site.h"
#include "support/qt_printers.h"
#include "support/wait_for.h"

#include <QJsonDocument>

#include <cmath>

#include <gtest/gtest.h>

namespace tavrik::test::sales_order_repository_test {

const QString ordersRoute = "/api/method/" + SalesOrderRepository::salesOrdersPath;
const QString deliveriesRoute = "/api/method/" + SalesOrderRepository::deliveriesPath;

// Text that does not parse, or whose root is not an object, comes back as an empty object without
// an error, so a typo in a literal would be tested as "{}".
QJsonObject object(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

class SalesOrderRepositoryTest : public ::testing::Test
{
protected:
    FakeSite site;
    // Built from the site, so it has to be declared after it.
    SalesOrderRepository repository{clientOf(site)};

    // The body goes out as written, so each case decides for itself whether there is a "message"
    // wrapper. The route is set again on each call, which lets one test run a whole table of
    // replies.
    ListPage<SalesOrder> pageFor(const char *reply)
    {
        site.on("GET", ordersRoute, FakeReply::raw(200, reply, "application/json"));
        return awaitTask(repository.fetchPage(20, {}));
    }
};

TEST_F(SalesOrderRepositoryTest, SendsItsParametersInOrder)
{
    site.on("GET", ordersRoute, FakeReply::message(QJsonObject{{"orders", QJsonArray{}}}));
    // The search text is trimmed at its ends but keeps its inner space, then encoded: " SO 1+ "
    // becomes SO%201%2B. The raw query is compared because a decoded one would hide both the order
    // and the encoding.
    awaitTask(repository.fetchPage(20, " SO 1+ ", 40, SalesOrderStatus::toDeliverAndBill));
    EXPECT_EQ(site.requests().last().rawQuery,
              "limit=20&offset=40&status=To%20Deliver%20and%20Bill&search=SO%201%2B");
    // A search of blanks is empty once trimmed, so the parameter is left out, as is the status;
    // the offset is sent even at its default of 0.
    awaitTask(repository.fetchPage(5, "  "));
    EXPECT_EQ(site.requests().last().rawQuery, "limit=5&offset=0");

    site.on("GET", deliveriesRoute, FakeReply::message(QJsonObject{}));
    // A reply without a "deliveries" key reads as no deliveries, not as an error.
    EXPECT_TRUE(awaitTask(repository.fetchDeliveries("SO/1")).isEmpty());
    EXPECT_EQ(site.requests().last().queryValue("sales_order"), "SO/1");
    // Compares from the first "&" on, because the order's name is checked above in decoded form,
    // whichever way its slash was encoded.
    EXPECT_EQ(site.requests().last().rawQuery.mid(site.requests().last().rawQuery.indexOf("&")),
              "&limit=50&offset=0");
}

TEST_F(SalesOrderRepositoryTest, ReadsEveryShapeOfReply)
{
    // In the second case the fields stand without a wrapper, the total is text, and two of the
    // three entries count: the bare string is dropped, while {} is still an order. A total of 37.9
    // is cut to 37 and -3 counts as none sent. A null message falls back to the outer object, so
    // its order is found.
    const struct
    {
        const char *reply;
        int orders;
        std::optional<qint64> total; // the server's count; none when it sent none
    } cases[] = {
        {R"({"message":{"orders":[{"name":"SO-1"},{"name":"SO-2"}],"total":37}})", 2, 37},
        {R"({"orders":[{"name":"SO-1"},"SO-2",{}],"total":"37"})", 2, 37},
        {R"({"message":{"orders":[{"name":"SO-1"}],"total":37.9}})", 1, 37},
        {R"({"message":{"orders":[{"name":"SO-1"}],"total":-3}})", 1, std::nullopt},
        {R"({"message":{"orders":[{"name":"SO-1"}]}})", 1, std::nullopt},
        {R"({"message":{"orders":"x"}})", 0, std::nullopt},
        {R"({"message":["SO-1"]})", 0, std::nullopt},
        {R"({"message":null,"orders":[{"name":"SO-1"}]})", 1, std::nullopt},
    };
    for (const auto &c : cases) {
        const ListPage<SalesOrder> page = pageFor(c.reply);
        EXPECT_EQ(page.rows.size(), c.orders) << c.reply;
        EXPECT_EQ(page.total, c.total) << c.reply;
    }
}

TEST(SalesOrder, ReadsItsFieldsLeniently)
{
    // The match is exact, case included: "completed" is as unknown as "Partly Delivered", and both
    // become draft.
    const std::pair<const char *, SalesOrderStatus> statuses[] = {
        {R"({"status":"Partly Delivered"})", SalesOrderStatus::draft},
        {R"({"status":"completed"})", SalesOrderStatus::draft},
        {R"({"status":null})", SalesOrderStatus::draft},
        {R"({})", SalesOrderStatus::draft},
        {R"({"status":"To Deliver and Bill"})", SalesOrderStatus::toDeliverAndBill},
        {R"({"status":"On Hold"})", SalesOrderStatus::onHold},
    };
    for (const auto &[json, expected] : statuses)
        EXPECT_EQ(SalesOrder::fromJson(object(json)).status, expected) << json;
    // An unknown text is tolerated, but a number is not a status at all and throws.
    EXPECT_THROW(SalesOrder::fromJson(object(R"({"status":3})")), JsonTypeError);

    const std::pair<const char *, double> totals[] = {
        {R"({"grand_total":"1500.50"})", 1500.5},
        {R"({"grand_total":250000})", 250000},
        {R"({"grand_total":null})", 0},
        {R"({})", 0},
    };
    for (const auto &[json, expected] : totals)
        EXPECT_DOUBLE_EQ(SalesOrder::fromJson(object(json)).grandTotal, expected) << json;
    // Sent, but no amount the client can read: unknown, shown as "—" rather than 0 ₸.
    const auto formats = lookupDisplayFormats("ru");
    for (const char *json : {R"({"grand_total":"2 150 000"})", R"({"grand_total":{"amount":1}})"}) {
        const SalesOrder order = SalesOrder::fromJson(object(json));
        // NaN compares unequal even to itself, so isnan is the check that works here.
        EXPECT_TRUE(std::isnan(order.grandTotal)) << json;
        EXPECT_EQ(formats->tenge(order.grandTotal), noFigure) << json;
    }

    // Blank text counts as no state, and so does a number, which here does not throw as it does
    // for the status.
    EXPECT_EQ(SalesOrder::fromJson(object(R"({"tavrik_state":"   "})")).stateText, std::nullopt);
    EXPECT_EQ(SalesOrder::fromJson(object(R"({"tavrik_state":5})")).stateText, std::nullopt);
    EXPECT_EQ(SalesOrder::fromJson(object(R"({"tavrik_state":" Монтаж "})")).stateText, "Монтаж");
    const SalesOrder unnamed = SalesOrder::fromJson(object(R"({"delivery_date":"2024-05-01"})"));
    EXPECT_EQ(unnamed.name, "");
    EXPECT_EQ(unnamed.customer, "");
    ASSERT_TRUE(unnamed.deliveryDate);
    EXPECT_TRUE(unnamed.deliveryDate->dateOnly);
}

TEST(SalesOrder, IsLateFromTheNightAfterItsDeliveryDay)
{
    // The status is set after decoding, so the table needs no server spelling for it.
    const auto order = [](const char *json, SalesOrderStatus status) {
        SalesOrder read = SalesOrder::fromJson(object(json));
        read.status = status;
        return read;
    };
    const char *dateAlone = R"({"delivery_date":"2024-05-01"})";
    const char *dateTime = R"({"delivery_date":"2024-05-01 15:00:00"})";
    const QDate day(2024, 5, 1);
    // A date alone covers its whole day: not late at 23:59 on 1 May, late at 00:00 on 2 May. A
    // date with a time is late only past that moment: not at 15:00, but at 15:01. Completed,
    // closed and cancelled orders are not late even nine days on, nor is an order without a date.
    const struct
    {
        const char *json;
        SalesOrderStatus status;
        QDateTime now;
        bool late;
    } cases[] = {
        {dateAlone, SalesOrderStatus::toDeliver, QDateTime(day, QTime(9, 0)), false},
        {dateAlone, SalesOrderStatus::toDeliver, QDateTime(day, QTime(23, 59)), false},
        {dateAlone, SalesOrderStatus::toDeliver, QDateTime(day.addDays(1), QTime(0, 0)), true},
        {dateTime, SalesOrderStatus::toDeliver, QDateTime(day, QTime(15, 1)), true},
        {dateTime, SalesOrderStatus::toDeliver, QDateTime(day, QTime(15, 0)), false},
        {dateAlone, SalesOrderStatus::completed, QDateTime(day.addDays(9), QTime(0, 0)), false},
        {dateAlone, SalesOrderStatus::closed, QDateTime(day.addDays(9), QTime(0, 0)), false},
        {dateAlone, SalesOrderStatus::cancelled, QDateTime(day.addDays(9), QTime(0, 0)), false},
        {"{}", SalesOrderStatus::toDeliver, QDateTime(day.addDays(9), QTime(0, 0)), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(order(c.json, c.status).isLateAt(c.now), c.late)
            << c.json << " at " << c.now.toString(Qt::ISODate).toStdString();
}

TEST(SalesOrderDelivery, ReadsLinesAndFailsOnAMistypedField)
{
    const SalesOrderDelivery delivery = SalesOrderDelivery::fromJson(object(R"({
        "name": " DN-1 ", "status": "Completed", "grand_total": "1200",
        "items": ["x", {"item_code": "KITCH-01", "qty": "2", "uom": "шт"},
                  {"item_name": "Фасад", "qty": "two"}, {"qty": true}]})"));
    // The name keeps its surrounding spaces, unlike the state text of an order.
    EXPECT_EQ(delivery.name, " DN-1 ");
    EXPECT_DOUBLE_EQ(delivery.grandTotal, 1200);
    // Four entries give three items, as the bare string is dropped; the indexes below count from
    // the first object.
    ASSERT_EQ(delivery.items.size(), 3);
    EXPECT_EQ(delivery.items[0], (SalesOrderDeliveryItem{"KITCH-01", std::nullopt, 2, "шт"}));
    // A quantity that cannot be read becomes 0, where an order's total in the same situation
    // becomes NaN.
    EXPECT_DOUBLE_EQ(delivery.items[1].qty, 0);
    EXPECT_DOUBLE_EQ(delivery.items[2].qty, 0);
    EXPECT_EQ(SalesOrderDelivery::fromJson(object(R"({"items":null})")).items.size(), 0);

    for (const char *mistyped : {R"({"name":7})", R"({"status":true})", R"({"items":{}})",
                                 R"({"items":[{"item_code":12}]})", R"({"items":[{"uom":[]}]})"})
        EXPECT_THROW(SalesOrderDelivery::fromJson(object(mistyped)), JsonTypeError) << mistyped;
}

TEST_F(SalesOrderRepositoryTest, ANumericItemCodeFailsTheWholeDeliveriesRead)
{
    // DN-1 is readable by itself, yet the bad item code in DN-2 makes the whole call throw: the
    // caller gets no partial list.
    site.on("GET", deliveriesRoute,
            FakeReply::message(QJsonObject{
                {"deliveries",
                 QJsonArray{QJsonObject{{"name", "DN-1"}},
                            QJsonObject{{"name", "DN-2"},
                                        {"items", QJsonArray{QJsonObject{{"item_code", 12}}}}}}}}));
    EXPECT_THROW(awaitTask(repository.fetchDeliveries("SO-1")), JsonTypeError);
}

} // namespace tavrik::test::sales_order_repository_test
