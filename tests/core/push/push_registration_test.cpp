/*
 * Follows a device's push token through the session: announced once a user is signed in, withdrawn
 * before signing out, and sent again when the service replaces it. The fixture runs the
 * application's container against a fake site and a fake push service, and tests steer both while
 * it runs. Results are read from the requests the site recorded, reduced to one line each with
 * call, token and cookie, so a call under the wrong user shows at once. Failures must end in the
 * debug log and never hold up the session.
 */
#include "core/api/frappe_exception.h"
#include "core/push/desktop_push_service.h"
#include "core/push/push_registration.h"

#include "support/debug_log.h"
#include "support/fake_push_service.h"
#include "support/requests_settled.h"
#include "support/session_harness.h"

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;

namespace {

const QString registerPath = "/api/method/tavrik_ai.tavrik_ai.push_api.register";
const QString forgetPath = "/api/method/tavrik_ai.tavrik_ai.push_api.forget";

class PushRegistrationTest : public ::testing::Test
{
protected:
    // These are the answers of a working site. A test that needs failures sets the same paths
    // again before it calls start.
    void SetUp() override
    {
        harness.site.on("POST", registerPath, FakeReply::message(QJsonValue()));
        harness.site.on("POST", forgetPath, FakeReply::message(QJsonValue()));
        harness.routeSignIn("sid-anna", "anna@tavrik.kz");
    }

    // Starts the application's container with the fake service and the registration running.
    void start()
    {
        harness.start({pushServiceProvider.overrideWithValue(push)});
        // Read for its effect only: the registration begins to follow the session when it is first
        // built.
        harness.container->read(pushRegistrationProvider);
        harness.settledSession();
        drainEvents();
    }

    // Signing in does not wait for the announcement, so the events are drained for it to get under
    // way. Tests that count on its arrival still wait for it.
    void signIn(const QString &login)
    {
        test::awaitTask(harness.controller().signIn(harness.site.url(), login, "pw"));
        drainEvents(5);
    }

    // One line per call, in order of arrival, such as "register device-token-1 sid=sid-anna": the
    // part of the path after the last dot, the token from the body and the cookie that tells whose
    // session sent it.
    QStringList pushCalls() const
    {
        QStringList calls;
        for (const RecordedRequest &request : harness.site.requests()) {
            if (request.path == registerPath || request.path == forgetPath)
                calls.append(request.path.section('.', -1) + " " +
                             request.json().value("token").toString() + " " +
                             QString::fromUtf8(request.header("Cookie").value_or("no cookie")));
        }
        return calls;
    }

    // True at count or more, so it cannot rule out a call too many; settledPushCalls or a
    // comparison of the whole list does that.
    bool pushCallsReach(int count)
    {
        return waitUntil([&] { return pushCalls().size() >= count; });
    }

    // The push calls once every request started so far has reached the site.
    qsizetype settledPushCalls()
    {
        EXPECT_TRUE(waitUntilSettled(harness.site));
        return pushCalls().size();
    }

    SessionHarness harness;
    // Shared with the container, so a change to token or permitted also reaches a registration
    // already running.
    std::shared_ptr<FakePushService> push = std::make_shared<FakePushService>();
};

} // namespace

TEST_F(PushRegistrationTest, StartUpWithStoredCredentialsAnnouncesOnceLoaded)
{
    harness.storeSession(SessionCredentials{"anna@tavrik.kz", "stored-sid"});
    start();
    ASSERT_TRUE(waitUntil([&] { return !pushCalls().isEmpty(); }));
    // Comparing the whole list also proves that there was no second announcement.
    EXPECT_EQ(pushCalls(), QStringList{"register device-token-1 sid=stored-sid"});
    EXPECT_EQ(harness.site.requestsTo(registerPath).first().body,
              QByteArray(R"({"token":"device-token-1"})"));
}

TEST_F(PushRegistrationTest, StartUpSignedOutAnnouncesNothing)
{
    start();
    EXPECT_EQ(settledPushCalls(), 0);
    EXPECT_EQ(push->initialisations, 0);
}

TEST_F(PushRegistrationTest, SignOutForgetsUnderTheOldUserThenSignInRegistersTheNewOne)
{
    start();
    signIn("anna");
    ASSERT_TRUE(pushCallsReach(1));
    test::awaitTask(harness.controller().signOut());
    harness.routeSignIn("sid-boris", "boris@tavrik.kz");
    // Changed after the sign-out: the withdrawal names the token registered earlier, while the
    // next sign-in asks the service afresh and gets the new one.
    push->token = "device-token-2";
    signIn("boris");
    ASSERT_TRUE(waitUntil([&] { return pushCalls().size() == 3; }));

    EXPECT_EQ(pushCalls(), (QStringList{"register device-token-1 sid=sid-anna",
                                        "forget device-token-1 sid=sid-anna",
                                        "register device-token-2 sid=sid-boris"}));
    const QStringList log = harness.site.log();
    // indexOf gives -1 for a missing entry, which would pass on the left side; the list compared
    // above has already shown that the forget call is there. A missing logout fails the check.
    EXPECT_LT(log.indexOf("POST " + forgetPath), log.indexOf("GET /api/method/logout"))
        << "the token is withdrawn while the credentials are still valid";
    // A set-up that succeeded is kept for the second sign-in, whereas permission is asked for at
    // each one.
    EXPECT_EQ(push->initialisations, 1);
    EXPECT_EQ(push->permissionQuestions, 2);
}

TEST_F(PushRegistrationTest, RefusedPermissionRegistersAndForgetsNothing)
{
    push->permitted = false;
    start();
    signIn("anna");
    test::awaitTask(harness.controller().signOut());
    // Without permission no token was registered, so the sign-out has nothing to withdraw.
    EXPECT_EQ(settledPushCalls(), 0);
    EXPECT_EQ(push->permissionQuestions, 1);
}

TEST_F(PushRegistrationTest, AUserChangeWhileSignedInAnnouncesNothing)
{
    start();
    signIn("anna");
    ASSERT_TRUE(pushCallsReach(1));
    // Another user signs in with no sign-out between. Going from signed in to signed in is not
    // announced, so the only call remains the first user's.
    harness.routeSignIn("sid-boris", "boris@tavrik.kz");
    signIn("boris");
    EXPECT_EQ(settledPushCalls(), 1);
    EXPECT_EQ(pushCalls(), QStringList{"register device-token-1 sid=sid-anna"});
}

TEST_F(PushRegistrationTest, RefreshedTokensAreRegisteredOnceEachThroughTheCurrentClient)
{
    start();
    signIn("anna");
    ASSERT_TRUE(pushCallsReach(1));
    test::awaitTask(harness.controller().signOut());
    signIn("anna"); // a second announcement must not subscribe a second time
    // Register, forget and register again make three. The refreshed token must add exactly one; a
    // second subscription would send it twice and make five.
    ASSERT_TRUE(pushCallsReach(3));
    push->refreshToken("device-token-2");
    ASSERT_TRUE(pushCallsReach(4));
    EXPECT_EQ(settledPushCalls(), 4);
    EXPECT_EQ(pushCalls().last(), "register device-token-2 sid=sid-anna");

    // After sign-out the refreshed token is kept, but the client of that moment has no
    // credentials and sends no write: the refusal is only logged.
    test::awaitTask(harness.controller().signOut());
    // The withdrawal is part of signing out, so it has reached the site by now and needs no
    // waiting.
    ASSERT_EQ(pushCalls().size(), 5);
    DebugLog log;
    push->refreshToken("device-token-3");
    ASSERT_TRUE(
        waitUntil([&] { return !log.startingWith("Push re-registration failed: ").isEmpty(); }));
    const auto registration = harness.container->read(pushRegistrationProvider);
    EXPECT_EQ(registration->token(), std::optional<QString>("device-token-3"));

    // The next withdrawal forgets that token, refused alike.
    test::awaitTask(registration->withdrawNow());
    EXPECT_EQ(registration->token(), std::nullopt);
    EXPECT_FALSE(log.startingWith("Push withdrawal failed: ").isEmpty());
    EXPECT_EQ(settledPushCalls(), 5) << pushCalls().join(", ").toStdString();
}

TEST_F(PushRegistrationTest, UnavailableServiceRegistersNothingAndIsTriedAtEverySignIn)
{
    push->available = false;
    DebugLog log;
    start();
    signIn("anna");
    test::awaitTask(harness.controller().signOut());
    signIn("anna");

    EXPECT_EQ(settledPushCalls(), 0);
    // Two attempts for two sign-ins: a set-up that failed is not kept, unlike one that succeeded.
    EXPECT_EQ(push->initialisations, 2);
    EXPECT_EQ(log.startingWith("Push unavailable: "),
              QStringList(2, "Push unavailable: messaging service missing"));
}

TEST_F(PushRegistrationTest, FailedRegistrationIsOnlyLoggedAndSignOutGoesOn)
{
    // The registration is refused with a message of the site's own, while the withdrawal loses its
    // connection. That a withdrawal is sent at all shows that the token is held even though
    // registering it failed.
    harness.site.on("POST", registerPath, FakeReply::failure(500, "Error", {"push backend down"}));
    harness.site.on("POST", forgetPath, FakeReply::drop());
    DebugLog log;
    start();
    signIn("anna");
    ASSERT_TRUE(
        waitUntil([&] { return !log.startingWith("Push registration failed: ").isEmpty(); }));
    EXPECT_EQ(log.startingWith("Push registration failed: "),
              QStringList{"Push registration failed: push backend down"});

    // The site read the withdrawal before the connection broke: it may have been carried out.
    test::awaitTask(harness.controller().signOut());
    EXPECT_EQ(log.startingWith("Push withdrawal failed: "),
              QStringList{"Push withdrawal failed: " + UnconfirmedWriteFailure::defaultMessage()});
    EXPECT_FALSE(harness.container->read(sessionProvider).valueOrNull()->isSignedIn());
}

TEST(DesktopPushServiceTest, ReportsThePushServiceUnavailable)
{
    DebugLog log;
    DesktopPushService service;
    EXPECT_FALSE(test::awaitTask(service.setUp()));
    EXPECT_EQ(log.startingWith("Push unavailable: "),
              QStringList{"Push unavailable: no push messaging service on this platform"});
}
