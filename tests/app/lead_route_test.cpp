/*
 * Opens a lead whose id holds characters that are special in a URL and follows it through the
 * whole chain: Routes::lead() writes the location, the router reads the id back from it,
 * createPage() builds the screen, and the screen asks the fake site for the record. The id has to
 * survive being escaped and unescaped at both the route and the request.
 */
#include "app/page_factory.h"
#include "core/api/http_client_providers.h"
#include "core/design/controls/hero_title.h"
#include "core/design/detail/detail_header.h"
#include "core/navigation/router.h"
#include "core/navigation/routes.h"
#include "core/settings/app_localizations_provider.h"
#include "features/leads/presentation/lead_detail_screen.h"
#include "l10n/lookup_app_localizations.h"

#include "core/design/design_fixture.h"
#include "support/fake_site.h"
#include "support/wait_for.h"

#include <QJsonObject>

#include <gtest/gtest.h>

#include <memory>

namespace tavrik {
namespace {

class LeadRouteTest : public test::ThemedTest
{
protected:
    // Declared before the container, whose client override reads its address, and so destroyed
    // after it.
    test::FakeSite site;
    Container container{std::vector<Override>{
        frappeClientProvider.overrideWith([this](Ref &) {
            HttpClientOptions options;
            options.baseUrl = site.url();
            return FrappeClient(HttpClient::create(options));
        }),
        appLocalizationsProvider.overrideWithValue(lookupAppLocalizations("en"))}};
    Router router{RouteTable::application(), {}, QStringLiteral("/sales")};
};

TEST_F(LeadRouteTest, AnIdHoldingASlashOpensThatLead)
{
    const QString id = QStringLiteral("CRM/LEAD/2024#7");
    site.on("GET", "/api/resource/CRM Lead/*",
            test::FakeReply::data(QJsonObject{{"name", id}, {"lead_name", "Aigerim"}}));
    router.push(Routes::lead(id));
    ASSERT_EQ(router.currentPage().page.name, RouteName::leadDetail);
    std::unique_ptr<QWidget> page(createPage(container, router, router.currentPage().page));
    ASSERT_NE(qobject_cast<LeadDetailScreen *>(page.get()), nullptr);
    page->resize(600, 800);
    page->show();
    ASSERT_TRUE(test::waitUntil([&] { return page->findChild<DetailHeader *>() != nullptr; }));
    EXPECT_EQ(page->findChild<DetailHeader *>()->title()->text(), "Aigerim");
    const QList<test::RecordedRequest> reads = site.requestsTo("/api/resource/CRM Lead/*");
    ASSERT_EQ(reads.size(), 1);
    // The raw path shows the escaping that a decoded path would hide: the space is %20, each slash
    // %2F and the hash %23. Left bare, the slashes would split the name into segments and the hash
    // would start a fragment.
    EXPECT_EQ(reads.first().rawPath, "/api/resource/CRM%20Lead/CRM%2FLEAD%2F2024%237");
}

} // namespace
} // namespace tavrik
