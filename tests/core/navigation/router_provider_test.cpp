/*
 * Follows the router that the application's container provides through a session's life: loading,
 * signed in and signed out. The harness plays the server and the credential store, and start()
 * brings it up before reading the router from its container. Tests prepare routes and stored
 * credentials first, then start, then wait for the session to settle and compare locations.
 */
#include "core/navigation/router_provider.h"

#include "support/session_harness.h"

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;

namespace {

struct RouterProviderTest : ::testing::Test
{
    SessionHarness harness;

    // Call it after the stored session and the sign-in route are set up, as the session is looked
    // up from the start on. The container may be used only once harness.start() has run.
    Router &start()
    {
        // Prepares an empty answer for the push unregister request that belongs to signing out.
        harness.site.on("POST", "/api/method/tavrik_ai.tavrik_ai.push.unregister",
                        FakeReply::message(QJsonValue()));
        harness.start();
        return *harness.container->read(routerProvider);
    }
    static QString here(Router &router) { return router.currentLocation().toString(); }
};

} // namespace

TEST_F(RouterProviderTest, ColdStartWithStoredCredentialsWaitsOnTheSplashThenOpensTheAssistant)
{
    harness.routeSignIn(QStringLiteral("sid-1"), QStringLiteral("aigerim@tavrik.kz"));
    harness.storeSession(
        SessionCredentials{QStringLiteral("aigerim@tavrik.kz"), QStringLiteral("sid-1")});
    Router &router = start();
    EXPECT_EQ(here(router), QStringLiteral("/"));
    // A request made while loading is dropped, not kept for later: the router ends on the
    // assistant below, not on the orders.
    router.go(QStringLiteral("/orders"));
    EXPECT_EQ(here(router), QStringLiteral("/")) << "nothing opens while the session loads";
    harness.settledSession();
    EXPECT_EQ(here(router), QStringLiteral("/chat"));
    EXPECT_TRUE(router.hasShell());
}

TEST_F(RouterProviderTest, WithoutCredentialsTheSplashLeadsToSignInAndSignOutReturnsThere)
{
    harness.routeSignIn(QStringLiteral("sid-2"), QStringLiteral("oleg@tavrik.kz"));
    Router &router = start();
    harness.settledSession();
    EXPECT_EQ(here(router), QStringLiteral("/login"));

    router.push(QStringLiteral("/join/abc"));
    EXPECT_EQ(here(router), QStringLiteral("/join/abc"));
    router.go(QStringLiteral("/login"));

    awaitTask(harness.controller().signIn(harness.site.url(), QStringLiteral("oleg@tavrik.kz"),
                                          QStringLiteral("secret")));
    EXPECT_EQ(here(router), QStringLiteral("/chat"));
    // Leaves a deep page open, so signing out has to clear a whole shell and not just its first
    // page.
    router.go(QStringLiteral("/sales/deal/D-1"));

    awaitTask(harness.controller().signOut());
    // The router may follow the session only after the sign-out task has ended, so the test waits
    // for the location instead of reading it at once.
    waitUntil([&] { return here(router) == QStringLiteral("/login"); });
    EXPECT_EQ(here(router), QStringLiteral("/login"));
    EXPECT_FALSE(router.hasShell());
}
