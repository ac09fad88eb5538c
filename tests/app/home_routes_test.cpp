/*
 * Checks that the home location and its notifications location are turned into their screens, and
 * that both screens read their data from the site. There is no application window: the router only
 * says which page is current, and the page factory builds that page's widget from the container.
 */
#include "app/page_factory.h"
#include "core/api/http_client_providers.h"
#include "core/auth/session_controller.h"
#include "core/navigation/router.h"
#include "core/settings/app_localizations_provider.h"
#include "features/dashboard/presentation/dashboard_screen.h"
#include "features/notifications/presentation/notifications_screen.h"
#include "l10n/lookup_app_localizations.h"

#include "core/design/design_fixture.h"
#include "support/fake_site.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <memory>

namespace tavrik {
namespace {

class HomeRoutesTest : public test::ThemedTest
{
protected:
    test::FakeSite site;
    // The three overrides replace what a start-up would supply: a client aimed at the fake site, a
    // signed-in session and English texts. The client override reaches the site through this, so
    // the site is declared first and outlives the container.
    Container container{std::vector<Override>{
        frappeClientProvider.overrideWith([this](Ref &) {
            HttpClientOptions options;
            options.baseUrl = site.url();
            return FrappeClient(HttpClient::create(options));
        }),
        sessionValueProvider.overrideWithValue(
            Session{site.url(),
                    SessionCredentials{QStringLiteral("anna@tavrik.kz"), QStringLiteral("sid")}}),
        appLocalizationsProvider.overrideWithValue(lookupAppLocalizations("en"))}};
    // Starts at the dashboard, so the first page built needs no navigation.
    Router router{RouteTable::application(), {}, QStringLiteral("/dashboard")};
};

TEST_F(HomeRoutesTest, TheHomeBranchAndItsNotificationsOpenTheirScreens)
{
    // Registered before any page is created, as a screen may start reading as soon as it is built.
    site.on("GET", "/api/method/tavrik_ai.tavrik_ai.dashboard.get_summary",
            test::FakeReply::message(QJsonObject{}));
    site.on("GET", "/api/method/frappe.client.get_count", test::FakeReply::message(0));
    site.on("GET", "/api/resource/Notification Log", test::FakeReply::data(QJsonArray{}));

    std::unique_ptr<QWidget> home(createPage(container, router, router.currentPage().page));
    EXPECT_NE(qobject_cast<DashboardScreen *>(home.get()), nullptr);

    router.push(QStringLiteral("/dashboard/notifications"));
    ASSERT_EQ(router.currentPage().page.name, RouteName::notifications);
    std::unique_ptr<QWidget> list(createPage(container, router, router.currentPage().page));
    EXPECT_NE(qobject_cast<NotificationsScreen *>(list.get()), nullptr);
    // One wait covers both screens. The home page is kept alive beside the list until then, so
    // that its own request can still go out.
    EXPECT_TRUE(test::waitUntil([&] {
        return !site.requestsTo("/api/resource/Notification Log").isEmpty() &&
               !site.requestsTo("/api/method/tavrik_ai.tavrik_ai.dashboard.get_summary").isEmpty();
    }));
}

} // namespace
} // namespace tavrik
