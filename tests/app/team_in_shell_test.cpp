#include "app/startup.h"
#include "core/navigation/router_provider.h"
#include "core/settings/app_localizations_provider.h"
#include "core/storage/secure_store.h"
#include "features/team/presentation/member_card_list.h"
#include "features/team/presentation/team_content.h"
#include "features/team/presentation/team_screen.h"

#include "core/design/design_fixture.h"
#include "started_at_harness.h"
#include "support/memory_preferences.h"
#include "support/session_harness.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;

namespace {

const QString staff = QStringLiteral("/api/method/tavrik_manufacturing.api.staff.");

// The whole application, signed in: "/team" opens the staff screen over the current page.
class TeamInShellTest : public ThemedTest
{
protected:
    SessionHarness harness;
    RunningApplication running;

    void SetUp() override
    {
        ThemedTest::SetUp();
        harness.routeSignIn("sid-1", "anna@tavrik.kz");
        harness.storeSession(SessionCredentials{"anna@tavrik.kz", "sid-1"});
        harness.site.on(
            "GET", staff + "members",
            FakeReply::message(QJsonArray{
                QJsonObject{{"email", "anna@tavrik.kz"}, {"position", "owner"}, {"enabled", 1}},
                QJsonObject{{"email", "bolat@tavrik.kz"}, {"position", "cnc"}, {"enabled", 1}}}));
        harness.site.on("GET", staff + "can_invite", FakeReply::message(true));
        running = test::startAtHarness(harness);
    }
    void TearDown() override
    {
        running.window.reset();
        running.container.reset();
        ThemedTest::TearDown();
    }
};

} // namespace

TEST_F(TeamInShellTest, TheTeamRouteShowsTheStaffOfTheSignedInCompany)
{
    Router &router = *running.container->read(routerProvider);
    ASSERT_TRUE(waitUntil([&] { return router.currentLocation().toString() == "/chat"; }));
    router.push(QStringLiteral("/team"));
    TeamScreen *screen = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        screen = running.window->findChild<TeamScreen *>();
        return screen && screen->isVisible() && screen->content();
    }));
    ASSERT_TRUE(screen->content()->activeList());
    EXPECT_EQ(screen->content()->activeList()->count(), 2);
    EXPECT_EQ(harness.site.requestsTo(staff + "members").size(), 1);
}
