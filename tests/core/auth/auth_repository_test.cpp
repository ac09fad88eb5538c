/*
 * Runs AuthRepository against a fake site and checks both the requests it sends and the
 * credentials, values or failures it returns. Signing in is a chain: post the login, take the
 * session id from the cookies, ask who is logged in, then ask for API keys, with the session
 * itself as the fallback when no keys come. The remaining tests cover verifying, signing out,
 * one-time codes, registration and invitations with good, refused and malformed replies. Replies
 * must be registered before the call they answer, and failureOf reduces an outcome to a kind,
 * "none" meaning success, and a message.
 */
#include "core/api/json_type_error.h"
#include "core/api/session_http_client.h"
#include "core/auth/auth_repository.h"

#include "support/failure_of.h"
#include "support/fake_site.h"
#include "support/qt_printers.h"
#include "support/session_harness.h"
#include "support/wait_for.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;

namespace {

const QString loginPath = "/api/method/login";
const QString loggedUserPath = "/api/method/frappe.auth.get_logged_user";
const QString keysPath = "/api/method/frappe.core.doctype.user.user.generate_keys";

struct SidCase
{
    const char *name;
    friend void PrintTo(const SidCase &c, std::ostream *out) { *out << c.name; }
    QList<QByteArray> setCookies;
    // Empty when no cookie holds a usable session id.
    std::optional<QString> sid;
};

class SidTest : public ::testing::TestWithParam<SidCase>
{
};

class AuthRepositoryTest : public ::testing::Test
{
protected:
    FakeSite site;
    // Not tied to a site: the tests pass the address with each call.
    AuthRepository repository{makePlainHttpClient()};
};

} // namespace

// The search goes through the headers in order, and through the pieces between semicolons within
// each, passing over empty values and Guest. With "sid=Guest", "system_user=yes" and "sid=real1"
// the result is real1.
TEST_P(SidTest, FirstUsableSidPieceWins)
{
    EXPECT_EQ(AuthRepository::sidFrom(GetParam().setCookies), GetParam().sid);
}

// The name is matched by exact letter case, so "SID=upper" gives nothing, and it may stand behind
// another piece, as in "full_name=Anna; sid=inner".
INSTANTIATE_TEST_SUITE_P(
    Cookies, SidTest,
    ::testing::Values(
        SidCase{"OneCookie", {"sid=abc123; path=/; HttpOnly"}, QString("abc123")},
        SidCase{"GuestThenReal",
                {"sid=Guest; path=/", "system_user=yes", "sid=real1; path=/"},
                QString("real1")},
        SidCase{"SidNotTheFirstPiece", {"full_name=Anna; sid=inner; path=/"}, QString("inner")},
        SidCase{"EmptyThenReal", {"sid=; Expires=Thu, 01 Jan 1970", "sid=later"}, QString("later")},
        SidCase{"OnlyGuest", {"sid=Guest; path=/"}, std::nullopt},
        SidCase{"OnlyEmpty", {"sid=; path=/"}, std::nullopt},
        SidCase{"OtherLetterCase", {"SID=upper; path=/"}, std::nullopt},
        SidCase{"NoCookies", {}, std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(AuthRepositoryTest, SignInPrefersApiKeysAndSendsEachStepWithTheSid)
{
    // Of the three cookies only the last holds a usable id. Taking the first sid found would send
    // Guest with the steps that follow.
    site.on("POST", loginPath,
            FakeReply::message("Logged In")
                .withHeader("Set-Cookie", "sid=Guest; path=/")
                .withHeader("Set-Cookie", "system_user=yes; path=/")
                .withHeader("Set-Cookie", "sid=s3ss; path=/; HttpOnly"));
    site.on("GET", loggedUserPath, FakeReply::message("anna@tavrik.kz"));
    site.on("POST", keysPath,
            FakeReply::message(QJsonObject{{"api_key", "k1"}, {"api_secret", "s1"}}));

    // The arguments are address, password and login, in that order. The two extra slashes must be
    // gone from the paths compared below.
    const AuthCredentials credentials =
        test::awaitTask(repository.signIn(site.url() + "//", "pa ss+&", "Anna"));

    EXPECT_EQ(credentials, AuthCredentials(ApiKeyCredentials{"anna@tavrik.kz", "k1", "s1"}));
    EXPECT_EQ(site.log(),
              (QStringList{"POST " + loginPath, "GET " + loggedUserPath, "POST " + keysPath}));
    // Compared byte by byte: the password arrives with its space, plus and ampersand untouched,
    // and usr comes before pwd. QJsonObject sorts its keys, so a body built from one would have
    // them the other way round.
    EXPECT_EQ(site.requests()[0].body, QByteArray(R"({"usr":"Anna","pwd":"pa ss+&"})"));
    // The login itself carries no cookie, as there is no session yet; the two later requests carry
    // the id it returned.
    EXPECT_FALSE(site.requests()[0].header("Cookie").has_value());
    EXPECT_EQ(site.requests()[1].header("Cookie"), QByteArray("sid=s3ss"));
    EXPECT_EQ(site.requests()[2].header("Cookie"), QByteArray("sid=s3ss"));
    // The keys are requested for the name the server reported, not for the login that was typed.
    EXPECT_EQ(site.requests()[2].body, QByteArray(R"({"user":"anna@tavrik.kz"})"));
}

namespace {

struct KeysCase
{
    const char *name;
    friend void PrintTo(const KeysCase &c, std::ostream *out) { *out << c.name; }
    // What the site answers when asked for API keys; the steps before it succeed.
    FakeReply keys;
};

// Adds the parameter through WithParamInterface because the fixture already derives from Test.
// TestWithParam would bring in a second Test base.
class RefusedKeysTest : public AuthRepositoryTest, public ::testing::WithParamInterface<KeysCase>
{
};

} // namespace

// Failing to get keys does not fail the sign-in: the session already exists, so its id and the
// reported user name become the credentials.
TEST_P(RefusedKeysTest, GiveSessionCredentials)
{
    site.on("POST", loginPath, FakeReply::message("Logged In").withHeader("Set-Cookie", "sid=s1"));
    site.on("GET", loggedUserPath, FakeReply::message("anna@tavrik.kz"));
    site.on("POST", keysPath, GetParam().keys);

    EXPECT_EQ(test::awaitTask(repository.signIn(site.url(), "pw", "anna")),
              AuthCredentials(SessionCredentials{"anna@tavrik.kz", "s1"}));
}

// The keys can fail by refusal, by content or by a broken connection, with the same result. A
// secret sent as the number 5 is not turned into text but makes the reply unusable.
INSTANTIATE_TEST_SUITE_P(
    Replies, RefusedKeysTest,
    ::testing::Values(KeysCase{"Forbidden",
                               FakeReply::failure(403, "PermissionError", {"Not allowed"})},
                      KeysCase{"SecretNotText", FakeReply::message(QJsonObject{{"api_key", "k"},
                                                                               {"api_secret", 5}})},
                      KeysCase{"MessageNotObject", FakeReply::message("keys")},
                      KeysCase{"NotJson", FakeReply::raw(200, "<html></html>", "text/html")},
                      KeysCase{"Dropped", FakeReply::drop()}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(AuthRepositoryTest, UnknownUserNameFallsBackToTheLoginAsGiven)
{
    site.on("POST", loginPath, FakeReply::message("Logged In").withHeader("Set-Cookie", "sid=s1"));
    // With the keys refused, the result is session credentials, which show the user name that was
    // chosen.
    site.on("POST", keysPath, FakeReply::failure(403, "PermissionError"));
    // An empty name, a name that is not text and a failed request all count as an unknown user,
    // and none of them stops the sign-in.
    for (const FakeReply &whoAmI :
         {FakeReply::message(""), FakeReply::message(7), FakeReply::failure(500, "Error")}) {
        site.on("GET", loggedUserPath, whoAmI);
        // The login is kept with its spaces, both here and in the request for keys, unlike the
        // phone numbers and names in the tests below, which are trimmed.
        EXPECT_EQ(test::awaitTask(repository.signIn(site.url(), "pw", " Anna ")),
                  AuthCredentials(SessionCredentials{" Anna ", "s1"}));
    }
    EXPECT_EQ(site.requestsTo(keysPath).last().body, QByteArray(R"({"user":" Anna "})"));
}

TEST_F(AuthRepositoryTest, LoginFailures)
{
    // For a refused login the server's own text is replaced by a fixed one, whereas the 417 reply
    // further down keeps the server's text.
    site.on("POST", loginPath, FakeReply::failure(401, "AuthenticationError", {"Invalid login"}));
    Failure failure = failureOf(repository.signIn(site.url(), "bad", "anna"));
    EXPECT_EQ(failure.kind, "AuthFailure");
    EXPECT_EQ(failure.message, "Incorrect email or password.");

    // Registering the same path again replaces the earlier reply, so the steps of this test run in
    // sequence on one site. Here the login is accepted but sets no cookie, and without a session
    // id there is nothing to continue with.
    site.on("POST", loginPath, FakeReply::message("Logged In"));
    failure = failureOf(repository.signIn(site.url(), "pw", "anna"));
    EXPECT_EQ(failure.kind, "ServerFailure");
    EXPECT_EQ(failure.message, "The server did not start a session.");

    // A Guest session counts as no session at all, with the same message as a missing cookie.
    site.on("POST", loginPath,
            FakeReply::message("Logged In").withHeader("Set-Cookie", "sid=Guest"));
    EXPECT_EQ(failureOf(repository.signIn(site.url(), "pw", "anna")).message,
              "The server did not start a session.");

    site.on("POST", loginPath, FakeReply::failure(417, "ValidationError", {"Account locked"}));
    failure = failureOf(repository.signIn(site.url(), "pw", "anna"));
    EXPECT_EQ(failure.kind, "ValidationFailure");
    EXPECT_EQ(failure.message, "Account locked");
    // Covers all four attempts: each one stopped at the login and never asked for the user's name.
    EXPECT_TRUE(site.requestsTo(loggedUserPath).isEmpty());
}

namespace {

struct VerifyCase
{
    const char *name;
    friend void PrintTo(const VerifyCase &c, std::ostream *out) { *out << c.name; }
    FakeReply reply;
    // The expected kind of failure, or "none" when the credentials are accepted.
    std::string kind;
};

class VerifyTest : public AuthRepositoryTest, public ::testing::WithParamInterface<VerifyCase>
{
};

} // namespace

TEST_P(VerifyTest, RefusalIsAuthFailure)
{
    site.on("GET", loggedUserPath, GetParam().reply);
    const AuthCredentials credentials = ApiKeyCredentials{"u", "k", "s"};
    EXPECT_EQ(failureOf(repository.verify(site.url(), credentials)).kind, GetParam().kind);
    // The header is made of the key and the secret joined by a colon. The user name is not part of
    // it, and no cookie is sent beside it.
    EXPECT_EQ(site.requests().first().header("Authorization"), QByteArray("token k:s"));
    EXPECT_FALSE(site.requests().first().header("Cookie").has_value());
}

// A 200 reply is not enough. JSON that names no real user (Guest, empty, a number or no message)
// means the credentials are not valid, while an empty body or a web page is no answer from the
// server and gives ServerFailure. A 403 keeps its own kind and is not reported as AuthFailure.
INSTANTIATE_TEST_SUITE_P(
    Replies, VerifyTest,
    ::testing::Values(
        VerifyCase{"User", FakeReply::message("anna@tavrik.kz"), "none"},
        VerifyCase{"Guest", FakeReply::message("Guest"), "AuthFailure"},
        VerifyCase{"EmptyName", FakeReply::message(""), "AuthFailure"},
        VerifyCase{"NumericName", FakeReply::message(3), "AuthFailure"},
        VerifyCase{"NoMessage", FakeReply::json(QJsonObject{}), "AuthFailure"},
        VerifyCase{"EmptyBody", FakeReply::raw(200, {}), "ServerFailure"},
        VerifyCase{"HtmlPage", FakeReply::raw(200, "<html></html>", "text/html"), "ServerFailure"},
        VerifyCase{"Unauthorised", FakeReply::failure(401, "AuthenticationError"), "AuthFailure"},
        VerifyCase{"Forbidden", FakeReply::failure(403, "PermissionError"), "PermissionFailure"},
        VerifyCase{"ServerError", FakeReply::raw(502, {}), "ServerFailure"},
        VerifyCase{"Dropped", FakeReply::drop(), "NetworkFailure"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(AuthRepositoryTest, SignOutSendsTheCredentialAndIgnoresHttpFailures)
{
    // The call must still finish normally: awaitTask would pass on a failure and end the test.
    site.on("GET", "/api/method/logout", FakeReply::failure(500, "Error"));
    test::awaitTask(repository.signOut(site.url() + "/", SessionCredentials{"u", "s1"}));
    EXPECT_EQ(site.log(), QStringList{"GET /api/method/logout"});
    EXPECT_EQ(site.requests().first().header("Cookie"), QByteArray("sid=s1"));

    // Even a connection broken during the call is ignored, and API keys are accepted as well as a
    // session.
    site.on("GET", "/api/method/logout", FakeReply::drop());
    test::awaitTask(repository.signOut(site.url(), ApiKeyCredentials{"u", "k", "s"}));
}

TEST_F(AuthRepositoryTest, OneTimeCodeCallsSendTrimmedTextsInOrder)
{
    const QString base = "/api/method/tavrik_manufacturing.api.registration.";
    // The reply has no session_id, so the lookup below gives an empty string, which is sent on as
    // "session_id":"" instead of being left out.
    site.on("POST", base + "request_otp", FakeReply::message(QJsonObject{{"dev_code", "1234"}}));
    site.on("POST", base + "verify_otp", FakeReply::message(QJsonObject{{"verified", "true"}}));

    const auto requested = test::awaitTask(repository.requestOtp(site.url(), " +7 701 000 00 00 "));
    EXPECT_FALSE(requested.contains("session_id"));
    const auto verified = test::awaitTask(repository.verifyOtp(
        site.url(), " 1234 ", " +7 701 000 00 00 ", requested.value("session_id").toString()));
    // The value is handed over as the server sent it, here the text "true" and not a boolean.
    EXPECT_EQ(verified.value("verified"), QJsonValue("true"));

    // The spaces around the phone number are removed, those inside it stay.
    EXPECT_EQ(site.requests()[0].body, QByteArray(R"({"phone":"+7 701 000 00 00"})"));
    // The comparison also fixes the order of the keys, which is not alphabetical as it would be in
    // a QJsonObject.
    EXPECT_EQ(site.requests()[1].body,
              QByteArray(R"({"phone":"+7 701 000 00 00","code":"1234","session_id":""})"));
}

namespace {

struct RegisterCase
{
    const char *name;
    friend void PrintTo(const RegisterCase &c, std::ostream *out) { *out << c.name; }
    FakeReply reply;
    std::string kind;
    // Compared unless the kind is "other"; for an accepted registration it is empty.
    QString message;
};

class RegisterTest : public AuthRepositoryTest, public ::testing::WithParamInterface<RegisterCase>
{
};

} // namespace

TEST_P(RegisterTest, AcceptedOnlyWithStatusOk)
{
    site.on("POST", "/api/method/tavrik_manufacturing.api.registration.register", GetParam().reply);
    // The order is address, company, email, owner, password, phone, while the body puts the owner
    // before the email. The texts are trimmed except the password, where spaces at the ends may be
    // part of it.
    const Failure failure = failureOf(repository.registerCompany(
        site.url(), " Мебель+ ", " owner@x.kz ", " Анна ", " pilot pw ", " 8701 "));
    EXPECT_EQ(failure.kind, GetParam().kind);
    if (GetParam().kind != "other") {
        EXPECT_EQ(failure.message, GetParam().message);
    }
    EXPECT_EQ(site.requests().first().body,
              QByteArray(R"({"company_name":"Мебель+","owner_name":"Анна",)"
                         R"("email":"owner@x.kz","password":" pilot pw ","phone":"8701"})"));
}

// A reply without a message counts as accepted, but a message object without a status does not: {}
// passes, {"message":{}} is refused. A refusal shows the server's text if there is one and
// "Registration failed." otherwise.
INSTANTIATE_TEST_SUITE_P(
    Replies, RegisterTest,
    ::testing::Values(
        RegisterCase{"Ok", FakeReply::message(QJsonObject{{"status", "ok"}}), "none", {}},
        RegisterCase{"NoMessage", FakeReply::json(QJsonObject{}), "none", {}},
        RegisterCase{"RefusedWithText",
                     FakeReply::message(QJsonObject{{"status", "error"},
                                                    {"message", "Phone not confirmed"}}),
                     "AuthFailure", "Phone not confirmed"},
        RegisterCase{"RefusedWithoutText", FakeReply::message(QJsonObject{{"status", "fail"}}),
                     "AuthFailure", "Registration failed."},
        RegisterCase{"MissingStatus", FakeReply::message(QJsonObject{}), "AuthFailure",
                     "Registration failed."},
        RegisterCase{"MessageNotObject", FakeReply::message("ok"), "other", {}},
        RegisterCase{"ValidationRefusal",
                     FakeReply::failure(417, "ValidationError", {"Email taken"}),
                     "ValidationFailure", "Email taken"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(AuthRepositoryTest, InvitationTokenArrivesIntact)
{
    const QString base = "/api/method/tavrik_manufacturing.api.invitations.";
    site.on("GET", base + "get_info",
            FakeReply::message(QJsonObject{{"valid", true}, {"company_name", "TAVRIK"}}));
    site.on("POST", base + "accept", FakeReply::message(QJsonObject{{"user", "new@x.kz"}}));
    // Full of characters that mean something in an address. Sent unencoded, the # would cut off
    // the rest of the token, and the %20 at its end would come back as a space.
    const QString token = "a/b?c#d e+f%20";

    const auto info = test::awaitTask(repository.getInvitationInfo(site.url(), token));
    // The space put before the token must be trimmed, while the one inside it has to survive.
    const auto accepted =
        test::awaitTask(repository.acceptInvitation(site.url(), " Ерлан ", " 8702 ", " " + token));

    EXPECT_EQ(info.value("company_name").toString(), "TAVRIK");
    EXPECT_EQ(accepted.value("user").toString(), "new@x.kz");
    EXPECT_EQ(site.requests()[0].queryValue("token"), token);
    EXPECT_EQ(site.requests()[0].query.size(), 1);
    // The email and password were not given, yet they are sent as empty strings. This comparison
    // ignores the order of the keys, so the token's place at the front is checked separately on
    // the raw body.
    EXPECT_EQ(site.requests()[1].json(), (QJsonObject{{"token", token},
                                                      {"phone", "8702"},
                                                      {"full_name", "Ерлан"},
                                                      {"email", ""},
                                                      {"password", ""}}));
    EXPECT_TRUE(site.requests()[1].body.startsWith(R"({"token":)"));
}

TEST_F(AuthRepositoryTest, MessageOfAnotherTypeIsATypeError)
{
    // An array where an object is expected has to raise an error and not pass as an invitation
    // without details.
    site.on("GET", "/api/method/tavrik_manufacturing.api.invitations.get_info",
            FakeReply::message(QJsonArray{}));
    EXPECT_THROW(test::awaitTask(repository.getInvitationInfo(site.url(), "t")), JsonTypeError);
}

namespace {

// One reply given to every account call.
struct AccountReplyCase
{
    const char *name;
    friend void PrintTo(const AccountReplyCase &c, std::ostream *out) { *out << c.name; }
    FakeReply reply;
    std::string kind; // of every call
};

class AccountReplyTest : public AuthRepositoryTest,
                         public ::testing::WithParamInterface<AccountReplyCase>
{
};

} // namespace

// Gives one reply to five different calls, so that they agree on what counts as an answer. Each
// check makes a single request, and the text after some of them tells which call failed.
TEST_P(AccountReplyTest, OnlyTheServersJsonCountsAsAnAnswer)
{
    const QString registration = "/api/method/tavrik_manufacturing.api.registration.";
    const QString invitations = "/api/method/tavrik_manufacturing.api.invitations.";
    for (const QString &path : {registration + "request_otp", registration + "verify_otp",
                                registration + "register", invitations + "accept"})
        site.on("POST", path, GetParam().reply);
    // Reading an invitation is the one GET among them, so it is registered apart from the POST
    // paths.
    site.on("GET", invitations + "get_info", GetParam().reply);
    const QString url = site.url();

    EXPECT_EQ(failureOf(repository.requestOtp(url, "8701")).kind, GetParam().kind) << "code";
    EXPECT_EQ(failureOf(repository.verifyOtp(url, "1234", "8701", "s")).kind, GetParam().kind);
    EXPECT_EQ(failureOf(repository.registerCompany(url, "Мебель", "", "Анна", "pw", "8701")).kind,
              GetParam().kind)
        << "company";
    EXPECT_EQ(failureOf(repository.getInvitationInfo(url, "t")).kind, GetParam().kind);
    EXPECT_EQ(failureOf(repository.acceptInvitation(url, "Ерлан", "8702", "t")).kind,
              GetParam().kind);
}

// An empty 200 body passes as an answer without content, although verify treats the same reply as
// a ServerFailure. A web page or plain text with status 200, such as the sign-in page of a public
// Wi-Fi network, must not pass for an accepted registration. The first case has status "ok"
// because registering a company would be refused without it.
INSTANTIATE_TEST_SUITE_P(
    Replies, AccountReplyTest,
    ::testing::Values(
        AccountReplyCase{"Json", FakeReply::message(QJsonObject{{"status", "ok"}}), "none"},
        AccountReplyCase{"JsonWithoutMessage", FakeReply::json(QJsonObject{}), "none"},
        AccountReplyCase{"EmptyBody", FakeReply::raw(200, {}), "none"},
        AccountReplyCase{
            "NetworkSignInPage",
            FakeReply::raw(200, "<html><body>Wi-Fi sign-in</body></html>", "text/html"),
            "ServerFailure"},
        AccountReplyCase{"PlainText", FakeReply::raw(200, "OK"), "ServerFailure"},
        AccountReplyCase{"BadGatewayPage",
                         FakeReply::raw(502, "<html><h1>502 Bad Gateway</h1></html>", "text/html"),
                         "ServerFailure"}),
    [](const auto &info) { return std::string(info.param.name); });
