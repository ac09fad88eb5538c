/*
 * Checks how the stages of a CRM doctype are read from the server, kept and looked up by name. The
 * fixture runs the real provider and HTTP client against a fake site, so a test first sets the
 * site's reply, then calls load() and inspects the catalogue and the recorded requests. A loaded
 * catalogue is kept per doctype until the client it was read with is replaced. The last two tests
 * need no site: they cover the lookup by name and the translation between the server's texts and
 * the stage types.
 */
#include "core/api/frappe_exception.h"
#include "core/api/http_client_providers.h"
#include "core/crm/status_catalog_provider.h"
#include "core/state/state.h"

#include "support/fake_site.h"
#include "support/wait_for.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;

namespace {

const QString leadStatusPath = QStringLiteral("/api/resource/CRM Lead Status");

// Takes raw JSON values so that a test can also send a wrong type or a null in a field.
QJsonObject row(const QJsonValue &name, const QJsonValue &type, const QJsonValue &position)
{
    return {{"name", name}, {"type", type}, {"position", position}};
}

class StatusCatalogTest : public ::testing::Test
{
protected:
    StatusCatalogTest()
    {
        // Each build is a new client, as a new session's is.
        container = std::make_unique<Container>(
            std::vector<Override>{frappeClientProvider.overrideWith([this](Ref &) {
                // Runs when the client is first needed and again after it is invalidated, not when
                // the container is made.
                HttpClientOptions options;
                options.baseUrl = site.url();
                return FrappeClient(HttpClient::create(options));
            })});
    }

    // Waits for the provider's result; a failed read comes out of here as an exception, which the
    // test of other failures relies on.
    StatusCatalog load(const QString &doctype)
    {
        return awaitTask(container->future(statusCatalogProvider(doctype)));
    }

    // Declared before the container so that it is destroyed after it: the clients the container
    // holds talk to this site.
    FakeSite site;
    std::unique_ptr<Container> container;
};

} // namespace

TEST_F(StatusCatalogTest, ReadsEveryStageOnceInTheServersOrder)
{
    site.on("GET", leadStatusPath,
            FakeReply::data(QJsonArray{row("New", "Open", 1), row("Contacted", "Ongoing", 2),
                                       row("Paused", "On Hold", 3), row("Converted", "Won", 4),
                                       row("Dropped", "Lost", 5)}));
    const StatusCatalog catalog = load("CRM Lead Status");

    ASSERT_EQ(site.requests().size(), 1);
    const RecordedRequest &request = site.requests().first();
    EXPECT_EQ(request.queryValue("fields"), R"(["name","type","position"])");
    EXPECT_EQ(request.queryValue("filters"), std::nullopt);
    EXPECT_EQ(request.queryValue("order_by"), "position asc");
    EXPECT_EQ(request.queryValue("limit_start"), "0");
    // Frappe takes a page length of 0 as no limit; without it the list would be cut at its default
    // page size.
    EXPECT_EQ(request.queryValue("limit_page_length"), "0");

    const QList<CrmStatus> expected{{"New", CrmStatusType::open, 1},
                                    {"Contacted", CrmStatusType::ongoing, 2},
                                    {"Paused", CrmStatusType::onHold, 3},
                                    {"Converted", CrmStatusType::won, 4},
                                    {"Dropped", CrmStatusType::lost, 5}};
    // Compares the order as well: the stages stay as the server sent them.
    EXPECT_EQ(catalog.statuses(), expected);

    // A second screen asking for the same catalogue gets the loaded one.
    EXPECT_EQ(load("CRM Lead Status"), catalog);
    EXPECT_EQ(site.requests().size(), 1);
}

TEST_F(StatusCatalogTest, ANewSessionReadsTheCatalogueAgain)
{
    site.on("GET", leadStatusPath, FakeReply::data(QJsonArray{row("New", "Open", 1)}));
    EXPECT_EQ(load("CRM Lead Status").statuses().first().name, "New");
    // The server's new answer is in place before the new session may ask for it.
    site.on("GET", leadStatusPath, FakeReply::data(QJsonArray{row("Fresh", "Open", 1)}));
    // Only the client is invalidated. The catalogue has to follow because it depends on the
    // client, or the stages of the previous session would still be shown.
    container->invalidate(frappeClientProvider);
    EXPECT_EQ(load("CRM Lead Status").statuses().first().name, "Fresh");
    EXPECT_EQ(site.requests().size(), 2);
}

TEST_F(StatusCatalogTest, RowsAreReadLooselyAndNeverSorted)
{
    site.on("GET", leadStatusPath,
            FakeReply::data(QJsonArray{row("Late", "won", "3"), row("Empty", "", 2.5),
                                       row("Missing", QJsonValue(), "two"),
                                       QJsonObject{{"name", "Bare"}}, row("Early", "Won", -1)}));
    // "won" in lower case is not a known type and falls back to open, as do an empty, null or
    // absent one. The text "3" is read as 3, but 2.5 and "two" are no whole numbers and give 0.
    // "Early" stays last although its position, -1, is the lowest.
    const QList<CrmStatus> expected{{"Late", CrmStatusType::open, 3},
                                    {"Empty", CrmStatusType::open, 0},
                                    {"Missing", CrmStatusType::open, 0},
                                    {"Bare", CrmStatusType::open, 0},
                                    {"Early", CrmStatusType::won, -1}};
    EXPECT_EQ(load("CRM Lead Status").statuses(), expected);
}

// A 403 is not an error for the screen: the catalogue is merely empty, and a record's stage can
// still be shown by its name, as an open stage at position 0.
TEST_F(StatusCatalogTest, WithoutReadPermissionTheCatalogueIsEmptyAndNamesResolveToThemselves)
{
    site.on("GET", leadStatusPath,
            FakeReply::failure(403, "PermissionError", {"Not permitted to read CRM Lead Status"}));
    const StatusCatalog catalog = load("CRM Lead Status");
    EXPECT_TRUE(catalog.isEmpty());
    EXPECT_EQ(catalog.resolve("Qualified"), (CrmStatus{"Qualified", CrmStatusType::open, 0}));
}

TEST_F(StatusCatalogTest, OtherFailuresAreTheMembersError)
{
    // Only the missing permission is turned into an empty catalogue; a server error must reach the
    // caller, or an outage would look like a site without stages.
    site.on("GET", leadStatusPath, FakeReply::failure(500, "Exception", {"Database is down"}));
    EXPECT_THROW(load("CRM Lead Status"), ServerFailure);
}

TEST_F(StatusCatalogTest, EachDoctypeHasItsOwnCatalogue)
{
    site.on("GET", leadStatusPath, FakeReply::data(QJsonArray{row("New", "Open", 1)}));
    site.on("GET", "/api/resource/CRM Deal Status",
            FakeReply::data(QJsonArray{row("Won", "Won", 1)}));
    EXPECT_EQ(load("CRM Lead Status").resolve("New").type, CrmStatusType::open);
    // If both doctypes shared one catalogue, "Won" would be unknown among the lead stages and
    // resolve to open.
    EXPECT_EQ(load("CRM Deal Status").resolve("Won").type, CrmStatusType::won);
    EXPECT_EQ(site.requests().size(), 2);
}

TEST(StatusCatalog, ResolvesByExactNameTheFirstOfTwins)
{
    const StatusCatalog catalog({{"Won", CrmStatusType::won, 1},
                                 {"Won", CrmStatusType::lost, 2},
                                 {"Open", CrmStatusType::ongoing, 3}});
    EXPECT_EQ(catalog.resolve("Won"), (CrmStatus{"Won", CrmStatusType::won, 1}));
    // The lookup is case-sensitive: "won" misses both twins and comes back under the name asked
    // for, as an open stage, not as the stored "Won".
    EXPECT_EQ(catalog.resolve("won"), (CrmStatus{"won", CrmStatusType::open, 0}));
    EXPECT_EQ(catalog.resolve(""), CrmStatus{});
    EXPECT_EQ(StatusCatalog().resolve("Anything").name, "Anything");
}

TEST(CrmStatusType, WireTextsAndIntents)
{
    const std::vector<std::tuple<std::optional<QString>, CrmStatusType, StatusIntent>> cases{
        {"Open", CrmStatusType::open, StatusIntent::neutral},
        {"Ongoing", CrmStatusType::ongoing, StatusIntent::info},
        {"On Hold", CrmStatusType::onHold, StatusIntent::warning},
        {"Won", CrmStatusType::won, StatusIntent::success},
        {"Lost", CrmStatusType::lost, StatusIntent::danger},
        {"won", CrmStatusType::open, StatusIntent::neutral},
        {"On hold", CrmStatusType::open, StatusIntent::neutral},
        {"", CrmStatusType::open, StatusIntent::neutral},
        {std::nullopt, CrmStatusType::open, StatusIntent::neutral},
    };
    for (const auto &[wire, type, intent] : cases) {
        SCOPED_TRACE(wire.value_or("(none)").toStdString());
        EXPECT_EQ(crmStatusTypeFromWire(wire), type);
        EXPECT_EQ(statusIntentOf(type), intent);
        // Unknown texts such as "On hold" are read as open, so they cannot be recovered from the
        // type. The way back to the server's text is checked only where the text was read as
        // another type.
        if (wire && crmStatusTypeFromWire(wire) != CrmStatusType::open) {
            EXPECT_EQ(crmStatusTypeWire(type), *wire);
        }
    }
}
