/*
 * Signs a stored user in to the running application and opens the team page from its router, to
 * see that the staff the server lists reach the screen. The fixture prepares session and replies,
 * then launches; the test waits for the start-up page, pushes the route and reads the list from
 * the window.
 */
#include "app/startup.h"
#include "core/navigation/router_provider.h"
#include "core/settings/app_localizations_provider.h"
#include "core/storage/secure_store.h"
#include "features/team/presentation/member_card_list.h"
#include "features/team/presentation/team_content.h"
#include "features/team/presentation/team_screen.h"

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

const QString staff = QStringLiteral("/api/method/tavrik_manufacturing.api.staff.");

// The whole application, signed in: "/team" opens the staff screen over the current page.
class TeamInShellTest : public test::WholeApplicationTest
{
protected:
    // The order matters: the session and both staff replies are in place before launch(), so
    // start-up finds a signed-in user and no early request meets an unanswered route.
    void SetUp() override
    {
        WholeApplicationTest::SetUp();
        storeSession();
        harness.site.on(
            "GET", staff + "members",
            FakeReply::message(QJsonArray{
                QJsonObject{{"email", "anna@tavrik.kz"}, {"position", "owner"}, {"enabled", 1}},
                QJsonObject{{"email", "bolat@tavrik.kz"}, {"position", "cnc"}, {"enabled", 1}}}));
        harness.site.on("GET", staff + "can_invite", FakeReply::message(true));
        launch();
    }
};

} // namespace

TEST_F(TeamInShellTest, TheTeamRouteShowsTheStaffOfTheSignedInCompany)
{
    Router &router = *running.container->read(routerProvider);
    // Start-up does its own navigation and ends at "/chat". Pushing only after that keeps it from
    // moving the router once the team page is open.
    ASSERT_TRUE(waitUntil([&] { return router.currentLocation().toString() == "/chat"; }));
    router.push(QStringLiteral("/team"));
    TeamScreen *screen = nullptr;
    // Looked up afresh on each poll, because the screen may not exist yet, or may exist before it
    // is visible or has content.
    ASSERT_TRUE(waitUntil([&] {
        screen = running.window->findChild<TeamScreen *>();
        return screen && screen->isVisible() && screen->content();
    }));
    ASSERT_TRUE(screen->content()->activeList());
    EXPECT_EQ(screen->content()->activeList()->count(), 2);
    // Showing the page must cost one request for the members; a second load would fail here even
    // with the right rows on screen.
    EXPECT_EQ(harness.site.requestsTo(staff + "members").size(), 1);
}
