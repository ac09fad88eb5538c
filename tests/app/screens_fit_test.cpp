#include "app/startup.h"
#include "core/design/controls/app_busy_indicator.h"
#include "core/design/lists/list_skeleton.h"
#include "core/navigation/route_table.h"
#include "core/navigation/router_provider.h"
#include "core/settings/app_localizations_provider.h"
#include "core/storage/secure_store.h"

#include "core/design/design_fixture.h"
#include "support/layout_faults.h"
#include "support/memory_preferences.h"
#include "support/session_harness.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;

namespace {

// Long, real-looking Russian texts for whatever a list or a document asks of the server's
// resources: company names, people, item names and addresses run long in Russian.
QJsonObject longRecord(int i)
{
    const QString company = QStringLiteral("ТОО «Береке Мебель Групп» — Алматинский филиал");
    const QString item =
        QStringLiteral("Шкаф-купе трёхдверный с зеркалом и подсветкой, 2400×2600×600, дуб сонома");
    return {{"name", QStringLiteral("CRM-2026-%1").arg(i + 234, 5, 10, QLatin1Char('0'))},
            {"title", company},
            {"lead_name", QStringLiteral("Сейткалиева Айгерим Болатовна")},
            {"first_name", QStringLiteral("Айгерим")},
            {"last_name", QStringLiteral("Сейткалиева")},
            {"company_name", company},
            {"organization", company},
            {"customer", company},
            {"customer_name", company},
            {"item_name", item},
            {"item_code", QStringLiteral("SHK-KUPE-3D-2400-%1").arg(i)},
            {"description", item},
            {"subject", item},
            {"email_id", "aigerim.seitkalieva@bereke-mebel-group.kz"},
            {"mobile_no", "+7 701 234 56 78"},
            {"phone", "+7 727 345 67 89"},
            {"city", QStringLiteral("Алматы")},
            {"address", QStringLiteral("г. Алматы, Алмалинский район, ул. Толе би, 286/4, "
                                       "производственный цех №3")},
            {"source", QStringLiteral("Рекомендация постоянного клиента")},
            {"modified", "2026-03-01 10:00:00"},
            {"creation", "2026-02-12 09:30:00"}};
}

// Every screen of the signed-in application by its address.
QStringList addresses()
{
    const QStringList signedOut{RouteName::splash, RouteName::login, RouteName::registration,
                                RouteName::joinInvite, RouteName::claim};
    QStringList found;
    const std::function<void(const RouteDefinition &, const QString &)> walk =
        [&](const RouteDefinition &route, const QString &parent) {
            if (signedOut.contains(route.name))
                return;
            QStringList segments;
            for (const QString &segment : route.pattern.split(QLatin1Char('/')))
                segments << (segment.startsWith(QLatin1Char(':')) ? QStringLiteral("SO-2026-00234")
                                                                  : segment);
            QString path = segments.join(QLatin1Char('/'));
            if (!path.startsWith(QLatin1Char('/')))
                path = parent + QLatin1Char('/') + path;
            found << path;
            for (const RouteDefinition &child : route.children)
                walk(child, path);
        };
    for (const RouteDefinition &route : RouteTable::application().topLevel)
        walk(route, {});
    for (const RouteDefinition &route : RouteTable::application().branches)
        walk(route, {});
    return found;
}

// The whole application, signed in, in Russian, on a site whose resources are long Russian
// records (150 to a list) and which knows nothing else: each screen shows its rows, or its
// empty or error face.
class ScreensFitTest : public ThemedTest
{
protected:
    SessionHarness harness;
    RunningApplication running;

    void SetUp() override
    {
        ThemedTest::SetUp();
        harness.routeSignIn("sid-1", "anna@tavrik.kz");
        harness.storeSession(SessionCredentials{"anna@tavrik.kz", "sid-1"});
        harness.site.on("GET", "/api/resource/*", [](const RecordedRequest &request) {
            // A list: /api/resource/<DocType>; one document: /api/resource/<DocType>/<name>.
            if (request.path.count(QLatin1Char('/')) > 3)
                return FakeReply::data(longRecord(0));
            QJsonArray rows;
            for (int i = 0; i < 150; ++i)
                rows.append(longRecord(i));
            return FakeReply::data(rows);
        });
        harness.site.on("GET", "/api/method/frappe.client.get_count", FakeReply::message(150));
        running = startApplication(
            AppConfig{QStringLiteral("https://erp.tavrik.kz"), QStringLiteral("prod")},
            [] { return std::make_shared<MemoryPreferences>(); },
            {deviceLanguagesProvider.overrideWithValue(QStringList{"ru"}),
             secureStoreProvider.overrideWithValue(harness.storage)});
    }
    void TearDown() override
    {
        running.window.reset();
        running.container.reset();
        ThemedTest::TearDown();
    }

    // Nothing is loading any more: no busy ring or skeleton shows.
    bool settled() const
    {
        for (const AppBusyIndicator *busy : running.window->findChildren<AppBusyIndicator *>())
            if (busy->isVisible())
                return false;
        for (const ListSkeleton *skeleton : running.window->findChildren<ListSkeleton *>())
            if (skeleton->isVisible())
                return false;
        return true;
    }
};

} // namespace

TEST_F(ScreensFitTest, EveryScreenFitsInRussianAtBothWidths)
{
    Router &router = *running.container->read(routerProvider);
    ASSERT_TRUE(waitUntil([&] { return router.currentLocation().toString() == "/chat"; }));
    const QStringList all = addresses();
    ASSERT_GT(all.size(), 30);
    for (const QSize size : {QSize(800, 720), QSize(1280, 800)}) {
        running.window->resize(size);
        for (const QString &address : all) {
            SCOPED_TRACE((address + QStringLiteral(" at %1").arg(size.width())).toStdString());
            router.go(address);
            drainEvents(5);
            // A screen that never settles is measured as it stands.
            static_cast<void>(waitUntil([&] { return settled(); }, 3000));
            drainEvents(5);
            expectLaidOut(*running.window, QStringLiteral("fit-%1%2")
                                               .arg(size.width())
                                               .arg(QString(address).replace('/', '-')));
        }
    }
}
