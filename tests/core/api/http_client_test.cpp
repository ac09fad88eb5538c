/*
 * Runs the HTTP clients against a fake server on this machine and checks what goes over the wire
 * and what comes back. The first tests cover time-outs and broken connections. The next ones cover
 * the session client: which credential header it sends, which requests it holds back when signed
 * out, and how cookies and redirects are treated. Further tests cover its two hooks, one for
 * signing out and one for telling a queue of waiting commands that the server answers. The last
 * ones check the identifying headers and a body read while it arrives. Replies are registered
 * before a request is sent, and events are drained before counting what may come late.
 */
#include "core/api/frappe_client.h"
#include "core/api/http_client_providers.h"
#include "core/api/pending_resender.h"
#include "core/api/session_http_client.h"
#include "core/auth/session_controller.h"
#include "core/config/app_config.h"
#include "core/config/app_info.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/settings_controller.h"
#include "core/settings/shared_preferences_provider.h"
#include "core/state/state.h"

#include "support/failure_of.h"
#include "support/fake_site.h"
#include "support/memory_preferences.h"
#include "support/requests_settled.h"
#include "support/wait_for.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;
using namespace std::chrono_literals;

namespace {

const QString apiPath = QStringLiteral("/api/method/app.api.call");

// The connect limit stays at 2 seconds while the receive limit varies, so the time that passed
// tells which of the two fired.
HttpClientOptions shortTimeouts(const QString &baseUrl, std::chrono::milliseconds receive)
{
    HttpClientOptions options;
    options.baseUrl = baseUrl;
    options.connectTimeout = 2000ms;
    options.receiveTimeout = receive;
    return options;
}

// Waits for a request that is expected to fail and returns its error kind. Success fails the test,
// and the Unknown returned then is a mere filler. Exceptions other than HttpError pass through to
// GoogleTest.
HttpErrorKind kindOfFailure(QCoro::Task<HttpResponse> task)
{
    try {
        // A QCoro task can't be copied, so it is moved on to the waiting helper.
        test::awaitTask(std::move(task));
    } catch (const HttpError &error) {
        return error.kind();
    }
    ADD_FAILURE() << "the request did not fail";
    return HttpErrorKind::Unknown;
}

class HttpClientTest : public ::testing::Test
{
protected:
    FakeSite site;
};

} // namespace

TEST_F(HttpClientTest, StalledServerEndsInAReceiveTimeOutNotACancellation)
{
    // The server takes the request and stays silent, so the connection is made and the receive
    // limit alone can end the wait.
    site.on("GET", apiPath, FakeReply::stall());
    const auto http = HttpClient::create(shortTimeouts(site.url(), 300ms));

    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_EQ(kindOfFailure(http->send(HttpRequest::get(apiPath))), HttpErrorKind::ReceiveTimeout);
    EXPECT_GE(elapsed.elapsed(), 300);
    // 1800 ms lies below the 2000 ms connect limit and well above the 300 ms receive limit, which
    // leaves room for a slow machine.
    EXPECT_LT(elapsed.elapsed(), 1800) << "the connect time-out must not be what fired";

    // A second request on the same client, to see the same time-out after FrappeClient has turned
    // it into a failure for the user.
    const Failure failure = failureOf(FrappeClient(http).callMethod("app.api.call"));
    EXPECT_EQ(failure.kind, "NetworkFailure");
    EXPECT_EQ(failure.message, "No connection to the server.");
}

TEST_F(HttpClientTest, SlowButSteadyAnswerIsNotCutOff)
{
    // The receive time-out counts from the last sign of progress, not from the start.
    site.on("GET", apiPath, FakeReply::stall());
    const auto http = HttpClient::create(shortTimeouts(site.url(), 400ms));
    auto task = http->send(HttpRequest::get(apiPath));
    // The task is already running without being awaited. Waiting for the request to arrive makes
    // the 250 ms below count from that moment, so the answer falls within the 400 ms limit.
    ASSERT_TRUE(waitUntil([&] { return site.stalledCount() == 1; }));
    QTimer::singleShot(250ms, &site, [&] { site.answerStalled(FakeReply::message("late")); });
    EXPECT_EQ(test::awaitTask(std::move(task)).status, 200);
}

TEST_F(HttpClientTest, DroppedConnectionAndClosedPortAreNetworkFailures)
{
    site.on("GET", apiPath, FakeReply::drop());
    const FrappeClient dropped(HttpClient::create(shortTimeouts(site.url(), 5000ms)));
    EXPECT_EQ(failureOf(dropped.callMethod("app.api.call")).kind, "NetworkFailure");

    // Listening and closing again yields a port number on which nothing listens, so the connection
    // is refused at once and no time-out is involved.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString address = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
    closed.close();
    const FrappeClient down(HttpClient::create(shortTimeouts(address, 5000ms)));
    EXPECT_EQ(failureOf(down.callMethod("app.api.call")).kind, "NetworkFailure");
}

namespace {

// Credentials and the headers they must lead to. An empty header value means that the header must
// be absent, not that it is blank.
struct HeaderCase
{
    const char *name;
    friend void PrintTo(const HeaderCase &c, std::ostream *out) { *out << c.name; }
    std::optional<AuthCredentials> credentials;
    std::optional<QByteArray> cookie;
    std::optional<QByteArray> authorization;
};

// The base fixture is already a GoogleTest Test, so just the parameter interface is added.
// Deriving from TestWithParam as well would bring in Test a second time.
class SessionHeaderTest : public HttpClientTest, public ::testing::WithParamInterface<HeaderCase>
{
};

} // namespace

TEST_P(SessionHeaderTest, EveryRequestCarriesExactlyTheCredentialHeaderOfItsKind)
{
    const HeaderCase &expected = GetParam();
    site.on("GET", apiPath, FakeReply::message("ok"));
    site.on("POST", apiPath, FakeReply::message("ok"));
    const FrappeClient client(makeSessionHttpClient(site.url(), expected.credentials, {}));

    test::awaitTask(client.callMethod("app.api.call"));
    // Signed out, a write never leaves (below).
    if (expected.credentials)
        test::awaitTask(client.callMethod("app.api.call", MethodParams{{"a", 1}}, true));

    // One read, and one write if there are credentials. The loop below then checks both requests,
    // so reads and writes can't differ in their headers.
    ASSERT_EQ(site.requests().size(), expected.credentials ? 2 : 1);
    for (const RecordedRequest &request : site.requests()) {
        EXPECT_EQ(request.header("Accept"), QByteArray("application/json"));
        // Optionals are compared, which also catches a header that is present where none is
        // expected.
        EXPECT_EQ(request.header("Cookie"), expected.cookie);
        EXPECT_EQ(request.header("Authorization"), expected.authorization);
    }
}

// A session goes out as the sid cookie alone and an API key as the Authorization token alone. The
// user name appears in neither.
INSTANTIATE_TEST_SUITE_P(
    Credentials, SessionHeaderTest,
    ::testing::Values(HeaderCase{"SignedOut", std::nullopt, std::nullopt, std::nullopt},
                      HeaderCase{"Session", SessionCredentials{"anna@tavrik.kz", "s1d"},
                                 QByteArray("sid=s1d"), std::nullopt},
                      HeaderCase{"ApiKey", ApiKeyCredentials{"anna@tavrik.kz", "key1", "secret1"},
                                 std::nullopt, QByteArray("token key1:secret1")}),
    [](const auto &info) { return std::string(info.param.name); });

namespace {

struct SignedOutCase
{
    const char *name;
    friend void PrintTo(const SignedOutCase &c, std::ostream *out) { *out << c.name; }
    QByteArray method;
    // The value "none" means that the request succeeds. The test derives from it how many requests
    // the server must have seen: one for "none", zero otherwise.
    std::string kind; // of the outcome
};

class SignedOutSessionTest : public HttpClientTest,
                             public ::testing::WithParamInterface<SignedOutCase>
{
};

} // namespace

TEST_P(SignedOutSessionTest, WithoutCredentialsOnlyReadsLeave)
{
    const SignedOutCase &expected = GetParam();
    site.on(expected.method, apiPath, FakeReply::message("ok"));
    const auto http = makeSessionHttpClient(site.url(), std::nullopt, {});
    // Built as a POST and then given the method under test, so PUT, DELETE and PATCH carry the
    // same body. A GET is made afresh below, because it should have no body.
    HttpRequest request = HttpRequest::postJson(apiPath, MethodParams{{"a", 1}});
    request.method = expected.method;
    if (expected.method == "GET")
        request = HttpRequest::get(apiPath);

    const Failure failure = failureOf(http->send(std::move(request)));
    // A request that slipped out could reach the server after the failure was reported. Letting
    // things settle first makes a count of zero mean something.
    ASSERT_TRUE(waitUntilSettled(site));

    EXPECT_EQ(failure.kind, expected.kind);
    EXPECT_EQ(site.requests().size(), expected.kind == "none" ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Methods, SignedOutSessionTest,
                         ::testing::Values(SignedOutCase{"Get", "GET", "none"},
                                           SignedOutCase{"Post", "POST", "AuthFailure"},
                                           SignedOutCase{"Put", "PUT", "AuthFailure"},
                                           SignedOutCase{"Delete", "DELETE", "AuthFailure"},
                                           SignedOutCase{"Patch", "PATCH", "AuthFailure"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(HttpClientTest, CookiesFromAnswersAreNeverSentBack)
{
    site.on("POST", "/api/method/login",
            FakeReply::message("Logged In")
                .withHeader("Set-Cookie", "sid=from-server; Path=/; HttpOnly")
                .withHeader("Set-Cookie", "system_user=yes; Path=/"));
    site.on("GET", apiPath, FakeReply::message("ok"));
    // Each client logs in and then sends a second request. With a cookie jar at work, that second
    // request would bring back the sid from the login answer.
    const auto plain = makePlainHttpClient();
    const auto session = makeSessionHttpClient(site.url(), SessionCredentials{"u", "mine"}, {});

    const HttpResponse login =
        test::awaitTask(plain->send(HttpRequest::postJson(site.url() + "/api/method/login", {})));
    test::awaitTask(plain->send(HttpRequest::get(site.url() + apiPath)));
    test::awaitTask(session->send(HttpRequest::postJson("/api/method/login", {})));
    test::awaitTask(session->send(HttpRequest::get(apiPath)));

    // Both Set-Cookie lines must stay separate and in order, and the lookup ignores case: the
    // server wrote "Set-Cookie". A caller can thus still read the sid although the client doesn't
    // store it.
    EXPECT_EQ(login.headerValues("set-cookie"),
              (QList<QByteArray>{"sid=from-server; Path=/; HttpOnly", "system_user=yes; Path=/"}));
    // Requests are numbered as sent: 0 and 1 come from the plain client, 2 and 3 from the session
    // client. Number 3 must still carry "mine" and not "from-server".
    EXPECT_FALSE(site.requests()[1].header("Cookie").has_value());
    EXPECT_EQ(site.requests()[3].header("Cookie"), QByteArray("sid=mine"));
}

TEST_F(HttpClientTest, RedirectsAreFollowedWithinTheOriginOnly)
{
    // A second server has another port, which makes it another origin even on the same host. The
    // wildcard route answers whatever path might reach it.
    FakeSite elsewhere;
    elsewhere.on("GET", "*", FakeReply::message("stolen"));
    site.on("GET", "/api/method/moved",
            FakeReply::raw(302, {}).withHeader("Location", "/api/method/here"));
    site.on("GET", "/api/method/here", FakeReply::message("here"));
    site.on("GET", "/api/method/away",
            FakeReply::raw(302, {}).withHeader("Location", (elsewhere.url() + apiPath).toUtf8()));
    const FrappeClient client(
        makeSessionHttpClient(site.url(), ApiKeyCredentials{"u", "k", "s"}, {}));

    const auto here = test::awaitTask(client.callMethod("moved"));
    EXPECT_EQ(here.value("message").toString(), "here");
    // The last request is the one sent after the redirect, so the credentials are repeated within
    // the origin.
    EXPECT_EQ(site.requests().last().header("Authorization"), QByteArray("token k:s"));

    // The redirect is not followed and the call ends as a failure. That the other server saw no
    // request also shows that the key was not sent there.
    EXPECT_EQ(failureOf(client.callMethod("away")).kind, "ServerFailure");
    EXPECT_TRUE(elsewhere.requests().isEmpty());
}

namespace {

struct SignOutCase
{
    const char *name;
    friend void PrintTo(const SignOutCase &c, std::ostream *out) { *out << c.name; }
    std::optional<AuthCredentials> credentials;
    int status;
    std::string kind;
    // How many times the sign-out hook must run, which catches both a missing call and a repeated
    // one.
    int signOuts;
};

class SignOutHookTest : public HttpClientTest, public ::testing::WithParamInterface<SignOutCase>
{
};

} // namespace

TEST_P(SignOutHookTest, OnlyUnauthorisedAnswersToACredentialedClientSignOut)
{
    const SignOutCase &expected = GetParam();
    site.on("GET", apiPath, FakeReply::failure(expected.status, "Error", {"refused"}));
    // Declared before the client, because the hook holds a reference to it and must not outlive
    // it.
    int signOuts = 0;
    const FrappeClient client(makeSessionHttpClient(
        site.url(), expected.credentials, {.onAnswer = {}, .signOut = [&] { ++signOuts; }}));

    EXPECT_EQ(failureOf(client.callMethod("app.api.call")).kind, expected.kind);
    // The hook may run from the event loop after the caller has its failure, so pending events are
    // handled before the calls are counted.
    drainEvents();
    EXPECT_EQ(signOuts, expected.signOuts);
}

// The hook needs both a 401 and credentials to lose. A client that is signed out gets the same
// AuthFailure without the hook, and a 403 or 500 leaves the session alone.
INSTANTIATE_TEST_SUITE_P(
    Answers, SignOutHookTest,
    ::testing::Values(
        SignOutCase{"SessionGets401", SessionCredentials{"u", "sid"}, 401, "AuthFailure", 1},
        SignOutCase{"ApiKeyGets401", ApiKeyCredentials{"u", "k", "s"}, 401, "AuthFailure", 1},
        SignOutCase{"SignedOutGets401", std::nullopt, 401, "AuthFailure", 0},
        SignOutCase{"SessionGets403", SessionCredentials{"u", "sid"}, 403, "PermissionFailure", 0},
        SignOutCase{"SessionGets500", SessionCredentials{"u", "sid"}, 500, "ServerFailure", 0}),
    [](const auto &info) { return std::string(info.param.name); });

namespace {

// Stands in for the command queue. It reports a chosen number of waiting commands and, for each
// run, notes the client it was given and whether the caller already had its answer.
class RecordingResender : public PendingResender
{
public:
    int pending = 0;
    QList<FrappeClient> runs;
    // Borrowed from the test, which must keep the flag alive while requests run. While it is null,
    // runs are noted as coming before the answer.
    bool *callerHadAnswer = nullptr;
    // Grows together with runs, so equal positions describe the same run.
    QList<bool> callerHadAnswerAtRun;

    int pendingCount() const override { return pending; }
    void answeredBy(FrappeClient client) override
    {
        runs.append(client);
        callerHadAnswerAtRun.append(callerHadAnswer && *callerHadAnswer);
    }
};

// Sets the flag once the caller's own code has resumed, which is the moment the order check is
// about. The client is taken by value, as a coroutine may outlive the arguments it was called
// with.
QCoro::Task<> callThenMark(FrappeClient client, bool *answered)
{
    co_await client.callMethod(QStringLiteral("app.api.call"));
    *answered = true;
}

} // namespace

TEST_F(HttpClientTest, AnswersAreToldToTheQueueWithTheirClientOnlyWhenCommandsWait)
{
    site.on("GET", apiPath, FakeReply::message("ok"));
    auto resender = std::make_shared<RecordingResender>();
    Container container(
        {pendingResenderProvider.overrideWithValue(std::shared_ptr<PendingResender>(resender))});
    bool answered = false;
    resender->callerHadAnswer = &answered;
    const auto http = makeSessionHttpClient(
        site.url(), SessionCredentials{"u", "sid"},
        {.onAnswer = [&](const auto &client) { resendPendingAfterAnswer(container, client); },
         .signOut = {}});

    test::awaitTask(callThenMark(FrappeClient(http), &answered));
    drainEvents();
    // With nothing pending the queue must not be told, although the answer itself was a success.
    EXPECT_TRUE(resender->runs.isEmpty());

    resender->pending = 2;
    // The first call left the flag true. Without this reset the order check at the end would pass
    // whatever the order was.
    answered = false;
    test::awaitTask(callThenMark(FrappeClient(http), &answered));
    drainEvents();
    ASSERT_EQ(resender->runs.size(), 1);
    // Compares the pointers: the queue must resend through the very client that got the answer,
    // with its credentials, and not through a newly made one.
    EXPECT_EQ(resender->runs.first().http(), http);
    EXPECT_TRUE(resender->callerHadAnswerAtRun.first()) << "the caller must get its answer first";
}

TEST(PendingResenderTest, NothingWaitsUntilACommandQueueProvidesOne)
{
    Container container;
    // Without an override the provider still yields a usable object with a count of zero, so
    // callers need no null check.
    EXPECT_EQ(container.read(pendingResenderProvider)->pendingCount(), 0);
}

namespace tavrik {
namespace {

TEST(HttpClientIdentity, BothClientsNameTheApplicationAndTheInterfaceLanguageOfTheMoment)
{
    FakeSite site;
    site.on("GET", "/api/method/app.api.call", FakeReply::message("ok"));
    site.on("GET", "/plain", FakeReply::message("ok"));
    // The container gets a device language, empty preferences and a signed-out session, so the
    // language comes from the device until one is set. "ru-RU" is expected to go out as "ru".
    Container container(
        {deviceLanguagesProvider.overrideWithValue(QStringList{"ru-RU"}),
         sharedPreferencesProvider.overrideWithValue(std::make_shared<test::MemoryPreferences>()),
         appConfigProvider.overrideWithValue(AppConfig{site.url(), "test"}),
         sessionValueProvider.overrideWithValue(
             std::optional<Session>(Session{site.url(), std::nullopt}))});
    // Reads both clients from the container on each call. One kept from before the language change
    // might be out of date if the provider builds a new one.
    const auto send = [&] {
        test::awaitTask(
            FrappeClient(container.read(httpClientProvider)).callMethod("app.api.call"));
        HttpRequest plain;
        // The plain client belongs to no site, so its target is a full address where the session
        // client takes a path.
        plain.target = site.url() + "/plain";
        test::awaitTask(container.read(authHttpClientProvider)->send(plain));
    };

    send();
    container.notifier(settingsControllerProvider).setLocale(QStringLiteral("kk"));
    send();
    ASSERT_EQ(site.requests().size(), 4);
    const QByteArray agent = "TAVRIK Zivi/" + AppInfo::current().version.toUtf8() + " (Linux)";
    // Each send makes two requests, first the session client's and then the plain one's. The first
    // pair goes out before the change to "kk" and the second after it.
    const QList<QByteArray> languages{"ru", "ru", "kk", "kk"};
    for (qsizetype i = 0; i < 4; ++i) {
        EXPECT_EQ(site.requests()[i].header("User-Agent"), agent) << i;
        EXPECT_EQ(site.requests()[i].header("Accept-Language"), languages[i]) << i;
    }
}

} // namespace
} // namespace tavrik

// A body's reader is given its pieces as they arrive: the start of an answer is read while the
// server still holds the rest back, and the pieces make up the body the response holds.
TEST_F(HttpClientTest, ABodyIsHandedToItsReaderWhileItArrives)
{
    QByteArray body;
    // Numbered rows make each stretch of the body different, so a piece that is lost, repeated or
    // out of order shows up in the comparison.
    for (int i = 0; body.size() < 300000; ++i)
        body += "row " + QByteArray::number(i) + '\n';
    constexpr qsizetype sentFirst = 5000;
    site.on("GET", apiPath, FakeReply::partial(FakeReply::raw(200, body), sentFirst));
    auto client = HttpClient::create(shortTimeouts(site.url(), 10s));
    auto pieces = std::make_shared<QByteArray>();
    HttpRequest request = HttpRequest::get(apiPath);
    // The view points to bytes the reader doesn't own, so they are copied at once. The buffer is
    // shared with the callback, which keeps it alive as long as the request may use it.
    request.onBodyPiece = [pieces](QByteArrayView piece) { pieces->append(piece); };
    auto sending = client->send(std::move(request));

    ASSERT_TRUE(waitUntil([&] { return pieces->size() == sentFirst; }));
    EXPECT_EQ(site.partialCount(), 1);
    // The first 5000 bytes have been read and the task is still open, which shows that the reader
    // isn't simply fed from the finished response.
    EXPECT_FALSE(sending.isReady());
    site.finishPartial();
    const HttpResponse response = awaitTask(std::move(sending));
    EXPECT_EQ(*pieces, body);
    // Having a reader doesn't empty the response: the body is complete in both places.
    EXPECT_EQ(response.body, body);
}
