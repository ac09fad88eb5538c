/*
 * Runs the lead repository against the fixture's fake site. A test registers a reply for a method
 * and path, calls the repository held by the container, waits for the task, and then looks at the
 * leads it got, the failure it got or the request the site recorded. The reply has to be
 * registered before the call that needs it. Requests pile up in the site, so the test that makes
 * several calls and counts them clears the record in between.
 */
#include "features/leads/data/lead_repository.h"

#include "features/leads/leads_fixture.h"
#include "support/failure_of.h"

#include <gtest/gtest.h>

namespace tavrik {
namespace {

using test::FakeReply;
using test::leadsPath;

class LeadRepositoryTest : public test::LeadsTest
{
protected:
    // Read from the container, so the repository works through the client the fixture points at
    // the fake site. The container exists only after SetUp.
    LeadRepository repository() { return container->read(leadRepositoryProvider); }
};

// Compared as text with the query value, so the order of the names and the lack of spaces matter.
const QString fields = QStringLiteral(
    R"(["name","status","lead_name","organization","mobile_no","email","source","converted","modified"])");

struct QueryCase
{
    const char *name;
    int offset;
    std::optional<QString> search;
    std::optional<QString> status;
    // The expected JSON text: the stage condition first, then converted, then the name search.
    QString filters;
};

TEST_F(LeadRepositoryTest, AsksForOnePageOfUnconvertedLeadsWithTheListFields)
{
    // A search is trimmed and put between two wildcards, so "  ab " becomes "%ab%", and "50%"
    // becomes "%50%%" because its own percent sign is not escaped. A blank search adds no
    // condition, while an empty stage is still a value and does add one.
    const QueryCase cases[] = {
        {"no filter", 0, std::nullopt, std::nullopt, R"([["converted","=",0]])"},
        {"stage and search", 0, QStringLiteral("ab"), QStringLiteral("Qualified"),
         R"([["status","=","Qualified"],["converted","=",0],["lead_name","like","%ab%"]])"},
        {"search trimmed", 20, QStringLiteral("  ab "), std::nullopt,
         R"([["converted","=",0],["lead_name","like","%ab%"]])"},
        {"plus sign intact", 0, QStringLiteral("+7 701"), std::nullopt,
         R"([["converted","=",0],["lead_name","like","%+7 701%"]])"},
        {"percent sign intact", 0, QStringLiteral("50%"), std::nullopt,
         R"([["converted","=",0],["lead_name","like","%50%%"]])"},
        {"blanks are no search", 0, QStringLiteral("   "), std::nullopt,
         R"([["converted","=",0]])"},
        {"empty stage kept as given", 0, std::nullopt, QStringLiteral(""),
         R"([["status","=",""],["converted","=",0]])"},
    };
    site.on("GET", leadsPath, FakeReply::data(QJsonArray{}));
    for (const QueryCase &c : cases) {
        // Without this the count of one and first() below would refer to earlier cases.
        site.clearRequests();
        EXPECT_TRUE(
            test::awaitTask(repository().fetchPage(c.offset, c.search, c.status)).rows.isEmpty());
        ASSERT_EQ(site.requests().size(), 1) << c.name;
        const test::RecordedRequest &request = site.requests().first();
        EXPECT_EQ(request.method, "GET");
        // The raw path shows the encoding sent, with the space as %20; the route itself is
        // registered with a plain space.
        EXPECT_EQ(request.rawPath, "/api/resource/CRM%20Lead") << c.name;
        EXPECT_EQ(request.queryValue("fields"), fields) << c.name;
        EXPECT_EQ(request.queryValue("filters"), c.filters) << c.name;
        EXPECT_EQ(request.queryValue("order_by"), "modified desc") << c.name;
        EXPECT_EQ(request.queryValue("limit_start"), QString::number(c.offset)) << c.name;
        EXPECT_EQ(request.queryValue("limit_page_length"), "20") << c.name;
        // Looking values up by name says nothing about their order, so the keys are collected as
        // sent. This also fails on an extra parameter.
        QStringList order;
        for (const auto &[key, value] : request.query)
            order << key;
        EXPECT_EQ(order, QStringList(
                             {"fields", "filters", "order_by", "limit_start", "limit_page_length"}))
            << c.name;
    }
}

TEST_F(LeadRepositoryTest, ReadsEveryRowInTheServersOrder)
{
    site.on("GET", leadsPath, FakeReply::data(test::leadRows(3)));
    const QList<Lead> leads = test::awaitTask(repository().fetchPage(0, {}, {})).rows;
    ASSERT_EQ(leads.size(), 3);
    EXPECT_EQ(leads[0].name, "CRM-LEAD-0000");
    EXPECT_EQ(leads[2].leadName, "Lead 2");
}

TEST_F(LeadRepositoryTest, AnUnreadableRowFailsTheWholePage)
{
    QJsonArray rows = test::leadRows(2);
    QJsonObject odd = rows[1].toObject();
    // Only the second row is bad, so a repository that skipped it would return one lead instead of
    // failing.
    odd.insert("status", 7);
    rows[1] = odd;
    site.on("GET", leadsPath, FakeReply::data(rows));
    EXPECT_EQ(test::failureOf(repository().fetchPage(0, {}, {})).kind, "other");
}

TEST_F(LeadRepositoryTest, FetchesOneWholeDocumentByItsEncodedName)
{
    // The wildcard accepts whatever name is asked for; the exact path is checked from the recorded
    // request below.
    site.on("GET", leadsPath + "/*",
            FakeReply::data(QJsonObject{{"name", "CRM/LEAD#1"}, {"job_title", "Architect"}}));
    const Lead lead = test::awaitTask(repository().fetchOne("CRM/LEAD#1"));
    EXPECT_EQ(lead.name, "CRM/LEAD#1");
    EXPECT_EQ(lead.jobTitle, "Architect");
    ASSERT_EQ(site.requests().size(), 1);
    // The slash must travel as %2F and the hash as %23: unencoded, one would split the name into
    // two segments and the other would start a fragment.
    EXPECT_EQ(site.requests().first().rawPath, "/api/resource/CRM%20Lead/CRM%2FLEAD%231");
}

TEST_F(LeadRepositoryTest, MovesALeadToAStageWithSetValue)
{
    site.on("POST", test::setValuePath, FakeReply::message(QJsonObject{{"name", "L1"}}));
    test::awaitTask(repository().updateStatus("L1", "Qualified"));
    ASSERT_EQ(site.requests().size(), 1);
    const test::RecordedRequest &request = site.requests().first();
    EXPECT_EQ(request.method, "POST");
    // Compared as text, so the order of the keys is part of the expectation.
    EXPECT_EQ(request.body,
              R"({"doctype":"CRM Lead","name":"L1","fieldname":"status","value":"Qualified"})");
}

TEST_F(LeadRepositoryTest, AStageRefusedByTheServerFailsWithItsMessage)
{
    site.on("POST", test::setValuePath,
            FakeReply::failure(417, "ValidationError", {"Status Qualified is not allowed"}));
    test::Failure failure = test::failureOf(repository().updateStatus("L1", "Qualified"));
    EXPECT_EQ(failure.kind, "ValidationFailure");
    EXPECT_EQ(failure.message, "Status Qualified is not allowed");

    // Registering the route again replaces the first refusal, so the second call meets the 403.
    site.on("POST", test::setValuePath,
            FakeReply::failure(403, "PermissionError", {"No permission for CRM Lead"}));
    failure = test::failureOf(repository().updateStatus("L1", "Qualified"));
    EXPECT_EQ(failure.kind, "PermissionFailure");
    EXPECT_EQ(failure.message, "No permission for CRM Lead");
}

} // namespace
} // namespace tavrik
