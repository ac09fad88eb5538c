/*
 * Checks how a list query is written for the server and when two queries count as the same. The
 * table test sends each query through a client to a fake server and compares the decoded
 * parameters, so encoding for the URL is covered too. The other tests work on the objects alone:
 * equality, hash and signature must agree with each other, and filters compare more loosely than
 * the queries that hold them.
 */
#include "core/api/frappe_client.h"
#include "core/api/frappe_query.h"

#include "support/fake_site.h"
#include "support/qt_printers.h"
#include "support/wait_for.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;

namespace {

using Pairs = QList<QPair<QString, QString>>;

// A query and the full list of parameters it must produce. As the lists are compared whole, a
// parameter that should have been left out fails the row just as a missing one does.
struct QueryCase
{
    const char *name;
    friend void PrintTo(const QueryCase &c, std::ostream *out) { *out << c.name; }
    FrappeQuery query;
    Pairs sent; // as the server decodes them, in order
};

class QueryParametersTest : public ::testing::TestWithParam<QueryCase>
{
protected:
    FakeSite site;
};

} // namespace

TEST_P(QueryParametersTest, GoOverTheWireInOrder)
{
    site.on("GET", "/api/resource/Sales Order", FakeReply::data(QJsonArray{}));
    HttpClientOptions options;
    options.baseUrl = site.url();
    const FrappeClient client(HttpClient::create(options));

    // Nothing is recorded until the request has reached the server, so the call is awaited before
    // the requests are read. The empty list in the reply is enough, as the result is not used.
    test::awaitTask(client.getList("Sales Order", GetParam().query));

    // Asserted, because first() on an empty list below would be invalid.
    ASSERT_EQ(site.requests().size(), 1);
    EXPECT_EQ(site.requests().first().query, GetParam().sent);
}

// Fields and both limits are sent even when empty or zero, while filters and order_by are left out
// when there are none. Filter values keep their JSON type: 5 stays a number and a list stays a
// list. The text with a space, "&", "+" and "%" shows that reserved characters arrive as they were
// given.
INSTANTIATE_TEST_SUITE_P(
    Queries, QueryParametersTest,
    ::testing::Values(
        QueryCase{"NoFiltersSendsNoFilters",
                  FrappeQuery({"name", "customer"}, {}, std::nullopt, 0, 20),
                  {{"fields", R"(["name","customer"])"},
                   {"limit_start", "0"},
                   {"limit_page_length", "20"}}},
        QueryCase{"NoFields",
                  FrappeQuery({}, {}, std::nullopt, 40, 0),
                  {{"fields", "[]"}, {"limit_start", "40"}, {"limit_page_length", "0"}}},
        QueryCase{"OneFilterIsAListOfOneTriple",
                  FrappeQuery({"name"}, {FrappeFilter("status", "=", "To Deliver")},
                              QString("creation desc"), 20, 20),
                  {{"fields", R"(["name"])"},
                   {"filters", R"([["status","=","To Deliver"]])"},
                   {"order_by", "creation desc"},
                   {"limit_start", "20"},
                   {"limit_page_length", "20"}}},
        QueryCase{"FiltersKeepOrderAndValueTypes",
                  FrappeQuery({"name"},
                              {FrappeFilter("customer", "like", "%Ата & Сын+%"),
                               FrappeFilter("status", "in", QJsonArray{"Draft", "Open"}),
                               FrappeFilter("qty", ">", 5), FrappeFilter("docstatus", "=", 1.5)},
                              std::nullopt, 0, 20),
                  {{"fields", R"(["name"])"},
                   {"filters", R"([["customer","like","%Ата & Сын+%"],)"
                               R"(["status","in",["Draft","Open"]],["qty",">",5],)"
                               R"(["docstatus","=",1.5]])"},
                   {"limit_start", "0"},
                   {"limit_page_length", "20"}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FrappeQueryTest, EqualQueriesShareSignatureAndHash)
{
    const FrappeQuery first({"name"}, {FrappeFilter("status", "=", "Open")}, QString("name asc"), 0,
                            20);
    const FrappeQuery second({"name"}, {FrappeFilter("status", "=", "Open")}, QString("name asc"),
                             0, 20);
    EXPECT_EQ(first, second);
    EXPECT_EQ(qHash(first), qHash(second));
    // Fields and filters appear as JSON texts inside the JSON, hence the escaped quotes, while the
    // limits are plain numbers. The order matches that of the parameters sent.
    EXPECT_EQ(first.signature(),
              R"({"fields":"[\"name\"]","filters":"[[\"status\",\"=\",\"Open\"]]",)"
              R"("order_by":"name asc","limit_start":0,"limit_page_length":20})");
    // The page start belongs to a query's identity, so two pages of one list are different
    // queries.
    EXPECT_FALSE(first == first.withLimitStart(20));
}

TEST(FrappeQueryTest, FiltersCompareByValueTextButQueriesByJson)
{
    const FrappeFilter number("qty", "=", 5);
    const FrappeFilter text("qty", "=", "5");
    EXPECT_EQ(number, text);
    // Equal values must hash alike, or a QHash could miss an entry that is there.
    EXPECT_EQ(qHash(number), qHash(text));
    EXPECT_FALSE(number == FrappeFilter("qty", "!=", 5));

    const FrappeQuery withNumber({"name"}, {number}, std::nullopt, 0, 20);
    const FrappeQuery withText({"name"}, {text}, std::nullopt, 0, 20);
    // In JSON the filters read 5 and "5", so the queries differ although their filters compare
    // equal.
    EXPECT_FALSE(withNumber == withText);
}
