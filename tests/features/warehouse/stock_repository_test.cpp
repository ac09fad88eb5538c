/*
 * Checks how stock and purchasing replies become records, first on literal JSON alone, then
 * through repositories that talk to a fake site. The reader tests fix what happens to missing,
 * blank or mistyped values. The fixture tests register a reply for a route, wait for a fetch, and
 * compare both the records returned and the query the site recorded. Where keeping a result
 * matters, the detail is read through a provider of the container instead of straight from the
 * repository, so the number of recorded requests tells a kept result from a new read.
 */
#include "features/warehouse/data/receiving_repository.h"
#include "features/warehouse/data/stock_repository.h"

#include "core/api/http_client_providers.h"
#include "core/api/retry_policy.h"
#include "features/outbox/outbox_test_support.h"
#include "features/warehouse/stock_replies.h"
#include "support/failure_of.h"
#include "support/fake_site.h"
#include "support/qt_printers.h"
#include "support/wait_for.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace tavrik::test::stock_repository_test {

const QString stockRoute = "/api/method/" + StockRepository::stockPath;

// Malformed text does not fail here: Qt gives a null document, whose object is empty, so a typing
// slip in a literal looks like a reply with every field missing.
QJsonObject parse(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

// One row of the parameterized reader test. The name becomes part of the test's name, so it must
// be unique and made of letters and digits only.
struct PositionCase
{
    const char *name;
    const char *row;
    QString itemCode;
    double actualQty;
};

class PositionReaderTest : public ::testing::TestWithParam<PositionCase>
{
};

TEST_P(PositionReaderTest, ReadsTheCodeAndQuantity)
{
    const StockPosition position = StockPosition::fromJson(parse(GetParam().row));
    EXPECT_EQ(position.itemCode, GetParam().itemCode);
    EXPECT_EQ(position.actualQty, GetParam().actualQty);
}

// The name stands in for the code only when the code is missing or null. A code that is present
// but blank or a number gives an empty code, even with a name beside it. A quantity may arrive as
// text ("12.5" reads as 12.5), whatever is no number reads as 0, and a negative quantity is kept.
INSTANTIATE_TEST_SUITE_P(
    Rows, PositionReaderTest,
    ::testing::Values(
        PositionCase{"BlankCodeDoesNotFallBack",
                     R"({"item_code":"  ","name":"N-1","actual_qty":3})", "", 3},
        PositionCase{"MissingCodeTakesName", R"({"name":" N-1 ","actual_qty":"12.5"})", "N-1",
                     12.5},
        PositionCase{"NullCodeTakesName", R"({"item_code":null,"name":"N-1"})", "N-1", 0},
        PositionCase{"NumericCodeIsNoText", R"({"item_code":7,"name":"N-1","actual_qty":"x"})", "",
                     0},
        PositionCase{"NonNumberQuantity", R"({"item_code":"A","actual_qty":[1]})", "A", 0},
        PositionCase{"TrimmedCode", R"({"item_code":" A/1 ","actual_qty":-2})", "A/1", -2}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(StockPageReader, TotalFromAFigureAndNonObjectsSkipped)
{
    // The total is cut to a whole number (40.9 gives 40) and may come as text. When it is missing,
    // null or too large for 64 bits (1e300), the number of items read takes its place. The entry 3
    // is dropped from the items without changing a total the server did send, and an object where
    // the list should be gives no items but still leaves the total of 7.
    const struct
    {
        const char *reply;
        qint64 total;
        qsizetype items;
    } cases[] = {
        {R"({"items":[{"item_code":"A"},3,{"item_code":"B"}],"total":"40"})", 40, 2},
        {R"({"items":[{"item_code":"A"}],"total":40.9})", 40, 1},
        {R"({"items":{"item_code":"A"},"total":7})", 7, 0},
        {R"({"items":[{"item_code":"A"}],"total":1e300})", 1, 1},
        {R"({"total":null})", 0, 0},
    };
    for (const auto &c : cases) {
        const StockPage page = StockPage::fromJson(parse(c.reply));
        EXPECT_EQ(page.total, c.total) << c.reply;
        EXPECT_EQ(page.items.size(), c.items) << c.reply;
    }
    // A value that is not an object at all reads as an empty page, not as a failure.
    EXPECT_EQ(StockPage::fromJson(QJsonValue("text")).items.size(), 0);
}

TEST(StockItemDetailRecord, TotalsAndDeficit)
{
    StockItemDetail detail;
    // The projected quantities are 5 and -1: their sum of 4 is positive, yet there is a deficit,
    // because one warehouse below zero is enough.
    detail.positions = {StockPosition{"A", {}, "W1", 2, 1, 5, {}},
                        StockPosition{"A", {}, "W2", 0.5, 0, -1, {}}};
    EXPECT_EQ(detail.totalActualQty(), 2.5);
    EXPECT_EQ(detail.totalReservedQty(), 1);
    EXPECT_EQ(detail.totalProjectedQty(), 4);
    EXPECT_TRUE(detail.hasDeficit());
    // Zero is the boundary: a projected quantity of exactly 0 is no deficit.
    detail.positions[1].projectedQty = 0;
    EXPECT_FALSE(detail.hasDeficit());
}

// The repository and the container's client both reach the same site, so a test may use either and
// count requests in one place. The site is declared first because the repository's initializer
// needs it, and being destroyed last it outlives both users.
class StockRepositoryTest : public ::testing::Test
{
protected:
    StockRepositoryTest()
    {
        container =
            std::make_unique<Container>(std::vector<Override>{frappeClientProvider.overrideWith(
                                            [this](Ref &) { return clientOf(site); })},
                                        retryPolicy);
    }

    FakeSite site;
    StockRepository repository{clientOf(site)};
    std::unique_ptr<Container> container;
};

TEST_F(StockRepositoryTest, SendsLimitOffsetAndTheTrimmedSearchOnlyWhenNotBlank)
{
    site.on("GET", stockRoute, FakeReply::json(stockReply({})));
    awaitTask(repository.fetchStock(QStringLiteral("  ЛДСП  "), 5, 5));
    // Both numbers are 5 here, so this call cannot show which argument is which; the list test
    // below, with a limit of 20 and an offset given by its caller, does that for the list.
    EXPECT_EQ(
        site.requests().last().query,
        (QList<QPair<QString, QString>>{{"limit", "5"}, {"offset", "5"}, {"search", "ЛДСП"}}));
    // A blank search leaves the parameter out altogether instead of sending it empty, and the call
    // shows the defaults of 50 rows from offset 0.
    awaitTask(repository.fetchStock(QStringLiteral("   ")));
    EXPECT_EQ(site.requests().last().rawQuery, "limit=50&offset=0");
}

TEST_F(StockRepositoryTest, AReplyWithoutMessageIsReadWhole)
{
    // The items stand at the top level with no "message" around them and no total, so the total of
    // 1 is the count of rows read.
    site.on("GET", stockRoute,
            FakeReply::json(QJsonObject{{"items", QJsonArray{stockRow("A", "W", 1, 1)}}}));
    const StockPage page = awaitTask(repository.fetchStock());
    ASSERT_EQ(page.items.size(), 1);
    EXPECT_EQ(page.total, 1);
    EXPECT_EQ(page.items.first().stockUom, "Лист");
}

TEST_F(StockRepositoryTest, ListPageHasOneItemPerCodeInOrderOfFirstPosition)
{
    // Without its name and unit, the row of "B" shows the fallbacks: the code serves as the name,
    // and the unit stays unset instead of becoming empty text.
    QJsonObject unnamed = stockRow("B", "W1", 1, 1);
    unnamed.remove("item_name");
    unnamed.remove("stock_uom");
    site.on("GET", stockRoute,
            FakeReply::json(stockReply({stockRow("A", "W1", 1, 1), unnamed,
                                        stockRow("A", "W2", 1, 1), stockRow("A", "W3", 0, 0)})));
    // The first argument is the offset, as the recorded query shows. Three positions of "A" around
    // one of "B" fold into two items, "A" first.
    const QList<StockItem> items = awaitTask(repository.fetchItems(20, QStringLiteral("x"))).rows;
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].code, "A");
    EXPECT_EQ(items[0].name, "ЛДСП Белый 16 мм");
    EXPECT_EQ(items[0].uom, "Лист");
    EXPECT_EQ(items[1].name, "B");
    EXPECT_EQ(items[1].uom, std::nullopt);
    EXPECT_EQ(site.requests().last().rawQuery, "limit=20&offset=20&search=x");
}

TEST_F(StockRepositoryTest, BalancesKeepTheExactCodeAndDropActualAndProjectedZero)
{
    // Two rows go because their code differs, by case or by length. "Reserved only" goes although
    // 3 are reserved, since its actual and projected are both 0, while "Expected short" stays for
    // its projected -2.
    site.on("GET", stockRoute,
            FakeReply::json(stockReply(
                {stockRow("A", "Reserved only", 0, 0, 3), stockRow("A", "Expected short", 0, -2),
                 stockRow("a", "Other case", 5, 5), stockRow("A-2", "Longer code", 5, 5),
                 stockRow("A", "Main", 4, 4, 1)})));
    const QList<StockBalance> balances = awaitTask(repository.fetchBalances("A"));
    ASSERT_EQ(balances.size(), 2);
    EXPECT_EQ(balances[0], (StockBalance{"Expected short", 0, 0, -2}));
    // The helper takes actual, projected, reserved, but the balance lists actual, reserved,
    // projected, so 4, 4, 1 above is 4, 1, 4 here.
    EXPECT_EQ(balances[1], (StockBalance{"Main", 4, 1, 4}));
    EXPECT_EQ(site.requests().last().rawQuery, "limit=50&offset=0&search=A");
}

TEST_F(StockRepositoryTest, DetailKeepsEveryExactPositionAndIsKeptPerCode)
{
    site.on(
        "GET", stockRoute,
        FakeReply::json(stockReply({stockRow("A/1", "W1", 0, 0), stockRow("A/1", "W2", 2, 3)})));
    // Unlike the balances, the detail keeps the all-zero position in W1. The second read below
    // adds no request, and only invalidating the provider brings a second one.
    const StockItemDetail detail = awaitTask(container->future(stockItemDetailProvider("A/1")));
    EXPECT_EQ(detail.itemCode, "A/1");
    EXPECT_EQ(detail.itemName, "ЛДСП Белый 16 мм");
    EXPECT_EQ(detail.stockUom, "Лист");
    EXPECT_EQ(detail.positions.size(), 2);
    awaitTask(container->future(stockItemDetailProvider("A/1")));
    EXPECT_EQ(site.requests().size(), 1);
    container->invalidate(stockItemDetailProvider("A/1"));
    awaitTask(container->future(stockItemDetailProvider("A/1")));
    EXPECT_EQ(site.requests().size(), 2);
}

// The server's count of fifty matches ends the reading at the first full page.
TEST_F(StockRepositoryTest, AnotherCaseOrOnlyLongerCodesIsNotFoundAfterOneRequest)
{
    QJsonArray fifty;
    for (int i = 0; i < StockRepository::detailPageSize; ++i)
        fifty.append(stockRow(QStringLiteral("A%1").arg(i), "W", 1, 1));
    const QJsonArray replies[] = {{stockRow("a", "W", 1, 1)}, fifty};
    // Each pass clears the record and invalidates the provider first, so the second reply is
    // really asked for and its single request is counted alone.
    for (const QJsonArray &rows : replies) {
        site.clearRequests();
        container->invalidate(stockItemDetailProvider("A"));
        site.on("GET", stockRoute, FakeReply::json(stockReply(rows)));
        const auto failure = failureOf(container->future(stockItemDetailProvider("A")));
        EXPECT_EQ(failure.kind, "NotFoundFailure");
        EXPECT_EQ(failure.message, "Stock item A not found");
        EXPECT_EQ(site.requests().size(), 1);
    }
}

// A server that leaves the offset out answers every request with the same full page: the detail
// ends at the repeat instead of asking for ever.
TEST_F(StockRepositoryTest, TheSameFullPageAgainEndsTheDetail)
{
    // One exact match and 49 longer codes fill a page of 50, and no total is sent, so the first
    // answer alone cannot show that the list has ended.
    QJsonArray full{stockRow("A", "W", 2, 2)};
    for (int i = 1; i < StockRepository::detailPageSize; ++i)
        full.append(stockRow(QStringLiteral("A%1").arg(i), "W", 1, 1));
    site.on("GET", stockRoute,
            FakeReply::json(QJsonObject{{"message", QJsonObject{{"items", full}}}}));
    const StockItemDetail detail = awaitTask(repository.fetchDetail("A"), 5000);
    // The repeated page must not be added again: "A" has one position after two requests, not two.
    EXPECT_EQ(detail.positions.size(), 1);
    ASSERT_EQ(site.requests().size(), 2);
    EXPECT_EQ(site.requests().last().queryValue("offset"), "50");
}

TEST(PurchasingChoices, NamesPercentagesAndTotals)
{
    // A numeric name is turned into text here, whereas a numeric item code in a stock row reads as
    // empty.
    const OrderableMaterialRequest numbered = OrderableMaterialRequest::fromJson(
        parse(R"({"name":42,"ordered_percent":"33.4","needed_on":" 2024-05-10 "})"));
    EXPECT_EQ(numbered.name, "42");
    EXPECT_EQ(numbered.orderedPercent, 33.4);
    EXPECT_EQ(numbered.neededOn, "2024-05-10");
    EXPECT_EQ(numbered.requestedOn, std::nullopt);
    const OrderableMaterialRequest unnamed =
        OrderableMaterialRequest::fromJson(parse(R"({"ordered_percent":"x"})"));
    EXPECT_EQ(unnamed.name, "");
    EXPECT_EQ(unnamed.orderedPercent, 0);

    // The name keeps its outer spaces, while a blank supplier counts as none and the date above is
    // trimmed.
    const ReceivablePurchaseOrder spaced = ReceivablePurchaseOrder::fromJson(
        parse(R"({"name":" PO 1 ","supplier":"  ","received_percent":"12","total":"x"})"));
    EXPECT_EQ(spaced.name, " PO 1 ");
    EXPECT_EQ(spaced.supplier, std::nullopt);
    EXPECT_EQ(spaced.receivedPercent, 12);
    EXPECT_EQ(spaced.total, 0);
}

TEST_F(StockRepositoryTest, PurchasingChoicesAreReadFromTheirListsAndAfreshAtEachRead)
{
    const QString requestsRoute = "/api/method/" + ReceivingRepository::requestsPath;
    const QString ordersRoute = "/api/method/" + ReceivingRepository::ordersPath;
    // The text "x" among the requests is skipped, and the orders reply, which carries no list,
    // gives an empty list instead of a failure.
    site.on("GET", requestsRoute,
            FakeReply::json(QJsonObject{
                {"message", QJsonObject{{"requests", QJsonArray{requestRow("MR-1"), "x"}}}}}));
    site.on("GET", ordersRoute, FakeReply::json(QJsonObject{{"message", QJsonObject{}}}));
    ReceivingRepository receiving{clientOf(site)};
    const QList<OrderableMaterialRequest> requests =
        awaitTask(receiving.fetchOrderableMaterialRequests());
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.first().name, "MR-1");
    EXPECT_EQ(site.requests().last().rawQuery, "limit=50&offset=0");
    EXPECT_TRUE(awaitTask(receiving.fetchReceivablePurchaseOrders()).isEmpty());
    EXPECT_EQ(site.requests().last().rawQuery, "limit=50&offset=0");
}

} // namespace tavrik::test::stock_repository_test
