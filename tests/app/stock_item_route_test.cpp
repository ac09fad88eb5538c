/*
 * Starts the client against a fake site with a stored session and opens one stock item whose code
 * holds a slash. The code goes into a location, through the router to a page made by createPage,
 * and out again as the search value of the stock request; the test checks it at both ends. The
 * fake replies, the stored session and the overrides are in place before navigation begins.
 */
#include "app/page_factory.h"
#include "core/design/controls/text_block.h"
#include "core/design/design_fixture.h"
#include "core/navigation/router_provider.h"
#include "core/navigation/router_view.h"
#include "core/navigation/routes.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "features/warehouse/data/stock_repository.h"
#include "features/warehouse/presentation/stock_detail_view.h"
#include "support/memory_preferences.h"
#include "support/qt_printers.h"
#include "support/session_harness.h"

#include <QJsonArray>

namespace tavrik {
namespace {

using test::FakeReply;
using test::waitUntil;

// Hidden blocks count too, since findChildren searches the descendants whatever their visibility;
// `root` itself is not among them.
QStringList texts(QWidget *root)
{
    QStringList found;
    for (TextBlock *block : root->findChildren<TextBlock *>())
        found.append(block->text());
    return found;
}

class StockItemRoute : public test::ThemedTest
{
};

} // namespace

// An item code holding "/" opens its own page, titled with the code, the name below once loaded.
TEST_F(StockItemRoute, AnItemCodeWithASlashOpensItsDetailPage)
{
    // Declared before the view and so destroyed after it: the view's page builder holds references
    // to the container and router started from here.
    test::SessionHarness harness;
    harness.routeSignIn(QStringLiteral("sid-1"), QStringLiteral("aigerim@tavrik.kz"));
    harness.storeSession(
        SessionCredentials{QStringLiteral("aigerim@tavrik.kz"), QStringLiteral("sid-1")});
    const QString stockRoute = "/api/method/" + StockRepository::stockPath;
    harness.site.on(
        "GET", stockRoute,
        FakeReply::message(QJsonObject{{"items", QJsonArray{QJsonObject{{"item_code", "ЛДСП/16"},
                                                                        {"item_name", "ЛДСП Белый"},
                                                                        {"warehouse", "Склад А"},
                                                                        {"actual_qty", 4},
                                                                        {"projected_qty", 4}}}}}));
    Container &container = harness.start(
        {sharedPreferencesProvider.overrideWithValue(
             std::shared_ptr<PreferencesStore>(std::make_shared<test::MemoryPreferences>())),
         deviceLanguagesProvider.overrideWithValue(QStringList{QStringLiteral("en")})});
    Router &router = *container.read(routerProvider);
    RouterView view(router, [&container, &router](const MatchedPage &page) {
        return createPage(container, router, page);
    });
    view.resize(900, 700);
    view.show();
    harness.settledSession();
    // The raw code is handed over. A bare "/" in a path would split "ЛДСП/16" into two segments,
    // and the page would not get it whole.
    router.go(Routes::stockItem(QStringLiteral("ЛДСП/16")));
    StockDetailScreen *screen = nullptr;
    // The name differs from the code and comes from the reply, so finding it shows that the stock
    // has loaded. The assertion also keeps a null `screen` from being dereferenced below.
    ASSERT_TRUE(waitUntil([&] {
        screen = view.findChild<StockDetailScreen *>();
        return screen && texts(screen).contains(QStringLiteral("ЛДСП Белый"));
    }));
    EXPECT_EQ(screen->view()->itemCode(), QStringLiteral("ЛДСП/16"));
    EXPECT_TRUE(texts(screen).contains(QStringLiteral("ЛДСП/16")));
    EXPECT_EQ(harness.site.requestsTo(stockRoute).last().queryValue(QStringLiteral("search")),
              QStringLiteral("ЛДСП/16"));
}

} // namespace tavrik
