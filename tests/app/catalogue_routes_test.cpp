/*
 * Starts the whole application signed in against a fake site, opens pages by pushing their
 * locations on the router and checks which screen appears and, for the catalogue and the
 * statistics, what it asked the site for. The fixture registers its replies before it launches,
 * and each test takes the router from one helper that first waits for the chat page. Screens and
 * their data arrive through the event loop, so lookups are polled until the screen is visible and
 * holds what the test reads.
 */
#include "app/startup.h"
#include "core/design/controls/form_field.h"
#include "core/navigation/router_provider.h"
#include "core/settings/app_localizations_provider.h"
#include "core/storage/secure_store.h"
#include "features/admin_stats/presentation/admin_stats_screen.h"
#include "features/company_details/presentation/company_details_screen.h"
#include "features/integration_settings/presentation/integration_settings_screen.h"
#include "features/items/presentation/item_tile.h"
#include "features/items/presentation/items_screen.h"

#include "core/design/design_fixture.h"
#include "support/memory_preferences.h"
#include "support/session_harness.h"
#include "whole_application_test.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;

namespace {

const QString api = QStringLiteral("/api/method/tavrik_manufacturing.api.");

// The whole application, signed in: the item catalogue and the company details by their routes.
class CatalogueRoutesTest : public test::WholeApplicationTest
{
protected:
    void SetUp() override
    {
        // The order matters: the base fixture is set up first, and the session and the replies are
        // in place before the launch, so the application starts signed in and finds its answers
        // ready.
        WholeApplicationTest::SetUp();
        storeSession();
        // One item is enough: the catalogue test waits for an ItemTile, which an empty list would
        // not give it.
        harness.site.on("GET", api + "catalogue.items",
                        FakeReply::message(QJsonArray{QJsonObject{
                            {"code", "CAB-01"}, {"name", "Wardrobe"}, {"price", 1500}}}));
        harness.site.on("GET", api + "company_details.read",
                        FakeReply::message(QJsonObject{{"name", "Tavrik"}, {"city", "Almaty"}}));
        harness.site.on("GET", api + "capture.stats",
                        FakeReply::message(QJsonObject{{"days", 30}, {"caught", 4}}));
        harness.site.on("GET", api + "integration_settings.status",
                        FakeReply::message(QJsonObject{}));
        launch();
    }

    // Hands out the router once start-up has arrived at the chat, so a test's own push comes after
    // that navigation. A timeout is recorded with EXPECT, since ASSERT cannot be used in a
    // function that returns a value, and the router is returned all the same.
    Router &signedIn()
    {
        Router &router = *running.container->read(routerProvider);
        EXPECT_TRUE(waitUntil([&] { return router.currentLocation().toString() == "/chat"; }));
        return router;
    }
};

} // namespace

TEST_F(CatalogueRoutesTest, TheShortageLinkOpensTheWholeCatalogue)
{
    signedIn().push(QStringLiteral("/items?filter=deficit"));
    ItemsScreen *screen = nullptr;
    // Waiting for a tile, not just for the screen, means the read has been answered before the
    // requests are counted.
    ASSERT_TRUE(waitUntil([&] {
        screen = running.window->findChild<ItemsScreen *>();
        return screen && screen->isVisible() && screen->listArea() &&
               screen->listArea()->findChild<ItemTile *>();
    }));
    EXPECT_TRUE(screen->searchField()->text().isEmpty());
    const QList<RecordedRequest> reads = harness.site.requestsTo(api + "catalogue.items");
    ASSERT_EQ(reads.size(), 1);
    // The whole query is compared: the location's filter=deficit must not reach the site, which is
    // asked for the first 50 items only.
    EXPECT_EQ(reads.first().query, (QList<QPair<QString, QString>>{{"limit", "50"}}));
}

TEST_F(CatalogueRoutesTest, TheCompanyDetailsOpenFromTheirRoute)
{
    signedIn().push(QStringLiteral("/settings/company"));
    CompanyDetailsScreen *screen = nullptr;
    // The form is part of the condition because the check below goes through it.
    ASSERT_TRUE(waitUntil([&] {
        screen = running.window->findChild<CompanyDetailsScreen *>();
        return screen && screen->isVisible() && screen->form();
    }));
    EXPECT_EQ(screen->form()->field("city")->text(), "Almaty");
}

TEST_F(CatalogueRoutesTest, TheStatisticsAndIntegrationsOpenFromTheirAddresses)
{
    Router &router = signedIn();
    router.push(QStringLiteral("/admin-stats"));
    ASSERT_TRUE(waitUntil([&] {
        auto *screen = running.window->findChild<AdminStatsScreen *>();
        return screen && screen->isVisible();
    }));
    // The screen can be visible before its request reaches the site, so the request is waited for
    // separately; first() needs a list that is not empty.
    ASSERT_TRUE(
        waitUntil([&] { return !harness.site.requestsTo(api + "capture.stats").isEmpty(); }));
    EXPECT_EQ(harness.site.requestsTo(api + "capture.stats").first().queryValue("days"), "30");
    router.push(QStringLiteral("/settings/integrations"));
    EXPECT_TRUE(waitUntil([&] {
        auto *screen = running.window->findChild<IntegrationSettingsScreen *>();
        return screen && screen->isVisible() && screen->trustMeCard();
    }));
}
