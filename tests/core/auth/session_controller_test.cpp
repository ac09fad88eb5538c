/*
 * Runs the session controller against a fake site and fake secure storage, from restoring a stored
 * session through signing in to signing out. Each test sets replies and stored entries, acts
 * through the controller or a client, then compares three things: the published session, the
 * stored entries and the requests the site received. Address and credentials are separate entries,
 * and signing out removes just the credentials. Some effects arrive through the event loop, so the
 * tests wait for a condition or for the site to settle before they judge.
 */
#include "core/api/frappe_exception.h"
#include "core/api/http_client_providers.h"
#include "core/auth/session_controller.h"

#include "support/failure_of.h"
#include "support/requests_settled.h"
#include "support/session_harness.h"

#include <gtest/gtest.h>

namespace tavrik::test::session_controller_test {

const QString loggedUserPath = "/api/method/frappe.auth.get_logged_user";
// The starting point for the restore cases: its sid must appear in the Cookie header of the check,
// and its user is what the server's answer is measured against.
const AuthCredentials storedSession = SessionCredentials{"anna@tavrik.kz", "old-sid"};

struct RestoreCase
{
    const char *name;
    friend void PrintTo(const RestoreCase &c, std::ostream *out) { *out << c.name; }
    FakeReply check;
    std::optional<AuthCredentials> expected; // none: signed out and deleted
};

class RestoreTest : public ::testing::TestWithParam<RestoreCase>
{
protected:
    SessionHarness harness;
};

// The stored credentials are checked by asking the server who is logged in. The reply and the
// stored entries are set before the start, because the restore uses both.
TEST_P(RestoreTest, OnlyARefusalDeletesTheStoredCredentials)
{
    harness.site.on("GET", loggedUserPath, GetParam().check);
    // The stored address is used as stored.
    harness.storeSession(storedSession, harness.site.url() + "/");
    harness.start();

    const AsyncValue<Session> session = harness.settledSession();
    // A refused restore is still a value, namely a session without credentials, and not an error.
    // The assertion also guards the dereferences below.
    ASSERT_TRUE(session.hasValue());
    EXPECT_EQ(session.valueOrNull()->serverUrl, harness.site.url() + "/");
    EXPECT_EQ(session.valueOrNull()->credentials, GetParam().expected);
    EXPECT_EQ(harness.storage->entries.contains("auth.credentials"),
              GetParam().expected.has_value());
    EXPECT_EQ(harness.storage->entries.value("auth.credentials"),
              GetParam().expected ? QString::fromUtf8(storedSession.toJsonText()) : QString());
    EXPECT_EQ(harness.storage->entries.value("auth.server"), harness.site.url() + "/");
    // A dropped connection may be tried again by the network stack itself.
    ASSERT_FALSE(harness.site.requests().isEmpty());
    for (const RecordedRequest &request : harness.site.requests()) {
        EXPECT_EQ(request.path, loggedUserPath);
        EXPECT_EQ(request.header("Cookie"), QByteArray("sid=old-sid"));
    }
}

// A refusal is a 401, or a JSON object whose message is "Guest", empty or absent. A 403, a 503, a
// dropped connection, an empty body or an HTML page says nothing about the credentials, so they
// stay in use and in storage.
INSTANTIATE_TEST_SUITE_P(
    Checks, RestoreTest,
    ::testing::Values(
        RestoreCase{"SameUser", FakeReply::message("anna@tavrik.kz"), storedSession},
        RestoreCase{"OtherUserIsRebound", FakeReply::message("anna.k@tavrik.kz"),
                    SessionCredentials{"anna.k@tavrik.kz", "old-sid"}},
        RestoreCase{"Guest", FakeReply::message("Guest"), std::nullopt},
        RestoreCase{"NoMessage", FakeReply::json(QJsonObject{}), std::nullopt},
        RestoreCase{"EmptyMessage", FakeReply::message(""), std::nullopt},
        RestoreCase{"EmptyReplyIsNotARefusal", FakeReply::raw(200, {}), storedSession},
        RestoreCase{"CaptivePortalIsNotARefusal",
                    FakeReply::raw(200, "<html>Sign in to the hotel Wi-Fi</html>", "text/html"),
                    storedSession},
        RestoreCase{"Unauthorised", FakeReply::failure(401, "AuthenticationError"), std::nullopt},
        RestoreCase{"Forbidden", FakeReply::failure(403, "PermissionError"), storedSession},
        RestoreCase{"ServerError", FakeReply::raw(503, "busy"), storedSession},
        RestoreCase{"ServerDown", FakeReply::drop(), storedSession}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SessionRestoreTest, WithoutStoredCredentialsNoServerCallIsMade)
{
    SessionHarness harness;
    harness.start();
    const AsyncValue<Session> session = harness.settledSession();
    ASSERT_TRUE(session.hasValue());
    EXPECT_EQ(*session.valueOrNull(), (Session{harness.site.url(), std::nullopt}));
    // Waiting first gives a late request time to show up; an immediate look could miss it.
    ASSERT_TRUE(waitUntilSettled(harness.site));
    EXPECT_TRUE(harness.site.requests().isEmpty());
}

TEST(SessionRestoreTest, MalformedStoredCredentialsFailTheRestoreAndStay)
{
    SessionHarness harness;
    // A known kind without its sid makes the store throw, unlike text that reads as no
    // credentials. The restore must therefore end in an error and not in a signed-out session.
    harness.storage->entries.insert("auth.credentials", R"({"kind":"session","user":"u"})");
    harness.start();
    harness.container->read(sessionProvider);

    // Retried by the policy, then failed: readers see no session value.
    ASSERT_TRUE(waitUntil([&] { return harness.container->read(sessionProvider).hasError(); }));
    EXPECT_FALSE(harness.container->read(sessionProvider).hasValue());
    EXPECT_EQ(harness.container->read(sessionValueProvider), std::nullopt);
    EXPECT_TRUE(harness.storage->entries.contains("auth.credentials"));
    ASSERT_TRUE(waitUntilSettled(harness.site));
    EXPECT_TRUE(harness.site.requests().isEmpty());
}

class SignInTest : public ::testing::Test
{
protected:
    // The address is stored before the start, so each test begins signed out at previous.example.
    // Waiting for the session to settle keeps the restore from overlapping with the sign-in that
    // follows.
    void SetUp() override
    {
        harness.storage->entries.insert("auth.server", "https://previous.example");
        harness.start();
        harness.settledSession();
    }

    SessionHarness harness;
};

TEST_F(SignInTest, StoresAddressThenCredentialsAndPublishesTheSession)
{
    harness.routeSignIn("new-sid", "anna@tavrik.kz",
                        QJsonObject{{"api_key", "k"}, {"api_secret", "s"}});
    // Cleared so that the log compared below holds just the writes of the sign-in.
    harness.storage->log.clear();

    // The outer spaces and the slash are there to be trimmed: the stored and the published address
    // must both equal the plain site address.
    test::awaitTask(harness.controller().signIn(" " + harness.site.url() + "/ ", "anna", "pw"));

    const AuthCredentials expected = ApiKeyCredentials{"anna@tavrik.kz", "k", "s"};
    // The order matters: if the sign-in stops between the two writes, storage holds the new
    // address without credentials, not new credentials beside the previous server's address.
    EXPECT_EQ(harness.storage->log, (QStringList{"write auth.server", "write auth.credentials"}));
    EXPECT_EQ(harness.storage->entries.value("auth.server"), harness.site.url());
    EXPECT_EQ(*harness.container->read(sessionProvider).valueOrNull(),
              (Session{harness.site.url(), expected}));
    EXPECT_EQ(harness.site.log(),
              (QStringList{"POST /api/method/login", "GET " + loggedUserPath,
                           "POST /api/method/frappe.core.doctype.user.user.generate_keys"}));
}

TEST_F(SignInTest, RefusedLoginLeavesTheStoredAddressAndShowsTheAttemptedOne)
{
    harness.site.on("POST", "/api/method/login", FakeReply::failure(401, "AuthenticationError"));

    const Failure failure =
        failureOf(harness.controller().signIn(harness.site.url() + "//", "anna", "wrong"));

    EXPECT_EQ(failure.kind, "AuthFailure");
    EXPECT_EQ(failure.message, "Incorrect email or password.");
    // Storage keeps the previous address because nothing may be written before the login succeeds,
    // while the published session already names the address just tried.
    EXPECT_EQ(harness.storage->entries.value("auth.server"), "https://previous.example");
    EXPECT_FALSE(harness.storage->entries.contains("auth.credentials"));
    EXPECT_EQ(*harness.container->read(sessionProvider).valueOrNull(),
              (Session{harness.site.url(), std::nullopt}));
}

TEST_F(SignInTest, StorageFailureFailsTheSignInSignedOut)
{
    harness.routeSignIn("sid1", "anna@tavrik.kz");
    // Set after SetUp, so the restore was unaffected and the routed login can succeed. The failure
    // then comes from storage, and the session must not count as signed in with credentials that
    // were not saved.
    harness.storage->failing = true;

    EXPECT_EQ(failureOf(harness.controller().signIn(harness.site.url(), "anna", "pw")).kind,
              "other");
    EXPECT_FALSE(harness.container->read(sessionProvider).valueOrNull()->isSignedIn());
}

TEST_F(SignInTest, SignOutWithdrawsLogsOutAndKeepsTheAddress)
{
    harness.routeSignIn("sid1", "anna@tavrik.kz");
    test::awaitTask(harness.controller().signIn(harness.site.url(), "anna", "pw"));
    // Drops the sign-in traffic, so that the logout is the first and sole request seen below.
    harness.site.clearRequests();

    test::awaitTask(harness.controller().signOut());

    EXPECT_EQ(harness.site.log(), QStringList{"GET /api/method/logout"});
    // The logout must still carry the sid being given up, or the server could not tell which
    // session to end.
    EXPECT_EQ(harness.site.requests().first().header("Cookie"), QByteArray("sid=sid1"));
    EXPECT_FALSE(harness.storage->entries.contains("auth.credentials"));
    EXPECT_EQ(harness.storage->entries.value("auth.server"), harness.site.url());
    EXPECT_EQ(*harness.container->read(sessionProvider).valueOrNull(),
              (Session{harness.site.url(), std::nullopt}));
}

TEST_F(SignInTest, SignOutWithoutAConnectionStillSignsOutLocally)
{
    harness.routeSignIn("sid1", "anna@tavrik.kz");
    test::awaitTask(harness.controller().signIn(harness.site.url(), "anna", "pw"));
    // The logout call is lost, yet awaiting signOut must not throw, and the local state must be
    // cleared all the same.
    harness.site.on("GET", "/api/method/logout", FakeReply::drop());

    test::awaitTask(harness.controller().signOut());

    EXPECT_FALSE(harness.storage->entries.contains("auth.credentials"));
    EXPECT_FALSE(harness.container->read(sessionProvider).valueOrNull()->isSignedIn());
}

TEST_F(SignInTest, SessionClientFollowsTheSession)
{
    harness.site.on("GET", "/api/method/app.ping", FakeReply::message("pong"));
    // A client belongs to the session it was read under. After signing in, the provider gives a
    // different one, so code that needs the current session has to read it again.
    const FrappeClient signedOut = harness.container->read(frappeClientProvider);
    EXPECT_EQ(signedOut.http()->options().baseUrl, "https://previous.example");

    harness.routeSignIn("sid1", "anna@tavrik.kz",
                        QJsonObject{{"api_key", "k"}, {"api_secret", "s"}});
    test::awaitTask(harness.controller().signIn(harness.site.url(), "anna", "pw"));
    const FrappeClient signedIn = harness.container->read(frappeClientProvider);
    EXPECT_NE(signedIn, signedOut);
    test::awaitTask(signedIn.callMethod("app.ping"));
    // The header joins the two secrets as key:secret, here k and s.
    EXPECT_EQ(harness.site.requests().last().header("Authorization"), QByteArray("token k:s"));

    test::awaitTask(harness.controller().signOut());
    // Read afresh after signing out, the client must send neither kind of credentials.
    test::awaitTask(harness.container->read(frappeClientProvider).callMethod("app.ping"));
    EXPECT_FALSE(harness.site.requests().last().header("Authorization").has_value());
    EXPECT_FALSE(harness.site.requests().last().header("Cookie").has_value());
}

TEST_F(SignInTest, UnauthorisedAnswerSignsOutButForbiddenDoesNot)
{
    harness.routeSignIn("sid1", "anna@tavrik.kz");
    test::awaitTask(harness.controller().signIn(harness.site.url(), "anna", "pw"));
    const FrappeClient client = harness.container->read(frappeClientProvider);

    harness.site.on("GET", "/api/method/app.data", FakeReply::failure(403, "PermissionError"));
    EXPECT_EQ(failureOf(client.callMethod("app.data")).kind, "PermissionFailure");
    // Lets queued events run, so that a sign-out wrongly set off by the 403 would show in the next
    // check.
    drainEvents(10);
    EXPECT_TRUE(harness.container->read(sessionProvider).valueOrNull()->isSignedIn());

    harness.site.on("GET", "/api/method/app.data", FakeReply::failure(401, "AuthenticationError"));
    EXPECT_EQ(failureOf(client.callMethod("app.data")).message, "Your session has expired.");
    // The caller gets its failure before the sign-out is sure to have finished, so the session is
    // polled. The stored entry is then checked without polling and must already be gone.
    EXPECT_TRUE(waitUntil(
        [&] { return !harness.container->read(sessionProvider).valueOrNull()->isSignedIn(); }));
    EXPECT_FALSE(harness.storage->entries.contains("auth.credentials"));
    // Signing out after a 401 also calls the server's logout, which may arrive later than the
    // local change.
    EXPECT_TRUE(
        waitUntil([&] { return !harness.site.requestsTo("/api/method/logout").isEmpty(); }));
}

TEST_F(SignInTest, ALateRefusalUnderAnEarlierSessionSignsNobodyOut)
{
    harness.routeSignIn("sid1", "anna@tavrik.kz");
    test::awaitTask(harness.controller().signIn(harness.site.url(), "anna", "pw"));
    // Kept from the first sign-in, this client still stands for sid1 after the second sign-in has
    // made sid2 current.
    const FrappeClient earlier = harness.container->read(frappeClientProvider);
    harness.routeSignIn("sid2", "anna@tavrik.kz");
    test::awaitTask(harness.controller().signIn(harness.site.url(), "anna", "pw"));
    harness.site.clearRequests();

    harness.site.on("GET", "/api/method/app.data", FakeReply::failure(401, "AuthenticationError"));
    // The caller still receives the failure; what must not follow is a sign-out of the newer
    // session.
    EXPECT_EQ(failureOf(earlier.callMethod("app.data")).kind, "AuthFailure");

    // This wait is meant to run out. The refused call is the one request expected, so a second,
    // such as a logout, ends the wait early and fails the test with the request log printed.
    EXPECT_FALSE(waitUntil([&] { return harness.site.requests().size() > 1; }, 500))
        << harness.site.log().join(", ").toStdString();
    EXPECT_EQ(harness.container->read(sessionProvider).valueOrNull()->credentials,
              AuthCredentials(SessionCredentials{"anna@tavrik.kz", "sid2"}));
    EXPECT_TRUE(harness.storage->entries.contains("auth.credentials"));
}

} // namespace tavrik::test::session_controller_test
