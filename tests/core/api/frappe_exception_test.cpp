/*
 * Checks how a failed HTTP exchange turns into the exception the rest of the program sees. The
 * table test sends a real request to a fake server and compares kind, message and code of the
 * failure that comes out of the client. The later tests build an HttpError by hand and pass it to
 * FrappeException::fromHttpError, which reaches cases that are awkward to provoke over a socket:
 * time-outs, a refused certificate, an expired session, a Retry-After header. The mapping hands
 * back an exception pointer instead of throwing, so a test either describes it or rethrows it to
 * look at its type.
 */
#include "core/api/frappe_client.h"
#include "core/api/frappe_exception.h"
#include "core/api/http_error.h"

#include "support/failure_of.h"
#include "support/fake_site.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;

namespace {

// `_server_messages` as the framework writes it: a JSON text of a list of JSON texts.
QString serverMessages(const QJsonArray &elements)
{
    // Encodes the outer list alone. An element that should be a JSON text must already be a
    // string, as encodedMessage makes it; a bare 5 or "[1]" goes in unchanged, which the rows
    // about malformed elements rely on.
    return QString::fromUtf8(QJsonDocument(elements).toJson(QJsonDocument::Compact));
}

QString encodedMessage(const QString &message)
{
    // Encoded to text here and once more as a string inside serverMessages, so a reader has to
    // parse twice to reach "message". Putting the object itself into the list would give a
    // different shape.
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"message", message}, {"indicator", "red"}})
                                 .toJson(QJsonDocument::Compact));
}

// One row of the table: the reply to serve and the three parts of the failure it must produce. An
// empty code means the failure must carry none, even where the reply had one.
struct FailureCase
{
    const char *name;
    // Found by GoogleTest through argument-dependent lookup. Without it a failing row would be
    // printed as the raw bytes of the struct.
    friend void PrintTo(const FailureCase &c, std::ostream *out) { *out << c.name; }
    FakeReply reply;
    std::string kind;
    QString message;
    std::optional<QString> code;
};

class FailureTableTest : public ::testing::TestWithParam<FailureCase>
{
protected:
    // GoogleTest builds a new fixture for each row, so replies registered for one row can't answer
    // another.
    FakeSite site;
};

FakeReply body(int status, const QJsonObject &object)
{
    // Swaps the arguments of FakeReply::json so that the status leads in the rows, as it does in
    // FakeReply::failure and FakeReply::raw.
    return FakeReply::json(object, status);
}

} // namespace

TEST_P(FailureTableTest, StatusAndBodyGiveKindMessageAndCode)
{
    const FailureCase &expected = GetParam();
    // The reply must be registered before the call below. The route also pins what callMethod
    // sends by default: a GET to /api/method/ followed by the dotted name.
    site.on("GET", "/api/method/app.api.call", expected.reply);
    HttpClientOptions options;
    options.baseUrl = site.url();
    // Uses the bare HttpClient without session hooks, so the failure comes from the mapping and
    // not from credential handling.
    const FrappeClient client(HttpClient::create(options));

    const Failure failure = failureOf(client.callMethod(QStringLiteral("app.api.call")));
    // Expectations instead of assertions, so one run shows every part of a row that differs.
    EXPECT_EQ(failure.kind, expected.kind);
    EXPECT_EQ(failure.message, expected.message);
    EXPECT_EQ(failure.code, expected.code);
}

// Status picks the kind, and whether the code survives: 401, 404 and 409 drop it, while 400, 403,
// 417 and 500 keep it. A 401 also ignores the server's message. A non-empty _server_messages
// settles the text: if it is malformed or yields nothing, the default for the kind is used and
// "exception" is not consulted. An empty string there counts as absent. From "exception" a dotted
// class path is cut off, tags are removed and entities decoded, so " frappe.ValidationError:
// <b>x</b> " becomes "x", but "Qty: must be 1.5 or more" stays whole.
INSTANTIATE_TEST_SUITE_P(
    Replies, FailureTableTest,
    ::testing::Values(
        FailureCase{"UnauthorisedIgnoresTheServerMessage",
                    FakeReply::failure(401, "AuthenticationError", {"Not permitted"})
                        .withMember("ai_error_code", "E1"),
                    "AuthFailure", "Your session has expired.", std::nullopt},
        FailureCase{"ForbiddenKeepsMessageAndCode",
                    FakeReply::failure(403, "PermissionError", {"No access to <b>Sales</b>"})
                        .withMember("ai_error_code", "NO_ROLE"),
                    "PermissionFailure", "No access to Sales", QString("NO_ROLE")},
        FailureCase{"ForbiddenWithoutBody", FakeReply::raw(403, {}), "PermissionFailure",
                    "You don't have access to this.", std::nullopt},
        FailureCase{"NotFoundDropsTheCode",
                    FakeReply::failure(404, "DoesNotExistError", {"Item X not found"})
                        .withMember("ai_error_code", "E404"),
                    "NotFoundFailure", "Item X not found", std::nullopt},
        FailureCase{
            "ConflictDropsTheCode",
            FakeReply::failure(409, "TimestampMismatchError").withMember("ai_error_code", "E409"),
            "ConflictFailure", "This record changed while you were editing it.", std::nullopt},
        FailureCase{"ServerErrorWithoutBody", FakeReply::raw(500, {}), "ServerFailure",
                    "Something went wrong.", std::nullopt},
        FailureCase{"BadGatewayHtml", FakeReply::raw(502, "<html>Bad gateway</html>", "text/html"),
                    "ServerFailure", "Something went wrong.", std::nullopt},
        FailureCase{"ServerErrorKeepsTheCode", body(500, {{"ai_error_code", "LLM_DOWN"}}),
                    "ServerFailure", "Something went wrong.", QString("LLM_DOWN")},
        FailureCase{"ServerErrorsExceptionIsNotItsMessage",
                    FakeReply::failure(500, "KeyError").withMember("ai_error_code", "E500"),
                    "ServerFailure", "Server error. Please try again later.", QString("E500")},
        FailureCase{"ServerErrorKeepsItsMessagesForTheUser",
                    FakeReply::failure(500, "LockError", {"Document is locked"}), "ServerFailure",
                    "Document is locked", std::nullopt},
        FailureCase{"ExpectationFailedJoinsMessages",
                    FakeReply::failure(417, "ValidationError",
                                       {"<b>Stock</b> is short", "Check the warehouse"}),
                    "ValidationFailure", "Stock is short\nCheck the warehouse", std::nullopt},
        FailureCase{"BadRequestDefaultAndCode", body(400, {{"ai_error_code", "BAD_INPUT"}}),
                    "ValidationFailure", "That could not be saved.", QString("BAD_INPUT")},
        FailureCase{"PlainTextElementIsUsedAfterTagRemoval",
                    body(417, {{"_server_messages", serverMessages({"  <i>Plain</i> text  "})}}),
                    "ValidationFailure", "Plain text", std::nullopt},
        FailureCase{"ElementsOfTheWrongShapeAreSkipped",
                    body(417, {{"_server_messages",
                                serverMessages({5, "[1]", "{\"title\":\"No message\"}",
                                                "{\"message\":7}", encodedMessage("Kept")})}}),
                    "ValidationFailure", "Kept", std::nullopt},
        FailureCase{"OnlySkippedElementsGiveTheDefault",
                    body(417, {{"_server_messages", serverMessages({"42", 1})},
                               {"exception", "not consulted"}}),
                    "ValidationFailure", "That could not be saved.", std::nullopt},
        FailureCase{"InvalidServerMessagesIgnoreException",
                    body(417, {{"_server_messages", "[not json"},
                               {"exception", "ValidationError: hidden"}}),
                    "ValidationFailure", "That could not be saved.", std::nullopt},
        FailureCase{"ServerMessagesNotAListGiveTheDefault",
                    body(403, {{"_server_messages", "{\"message\":\"x\"}"}}), "PermissionFailure",
                    "You don't have access to this.", std::nullopt},
        FailureCase{"EmptyListGivesTheDefault",
                    body(417, {{"_server_messages", "[]"}, {"exception", "not consulted"}}),
                    "ValidationFailure", "That could not be saved.", std::nullopt},
        FailureCase{"ExceptionIsUsedWithoutItsClassPathWithoutServerMessages",
                    body(417, {{"_server_messages", ""},
                               {"exception", " frappe.ValidationError: <b>x</b> "}}),
                    "ValidationFailure", "x", std::nullopt},
        FailureCase{"ExceptionIsShownInPlainWords",
                    body(417, {{"exception", "frappe.exceptions.ValidationError: <b>Цена</b> "
                                             "ниже себестоимости <img src=x>&amp; &#8470;5"}}),
                    "ValidationFailure", "Цена ниже себестоимости & №5", std::nullopt},
        FailureCase{"ExceptionWithoutAClassPathIsUsedAsItCame",
                    body(417, {{"exception", "Qty: must be 1.5 or more"}}), "ValidationFailure",
                    "Qty: must be 1.5 or more", std::nullopt},
        FailureCase{"MessageEmptiedByTagRemovalIsKept",
                    body(417, {{"_server_messages", serverMessages({encodedMessage("<br>")})}}),
                    "ValidationFailure", "", std::nullopt},
        FailureCase{"NonObjectBody", FakeReply::json(QJsonArray{"x"}, 400), "ValidationFailure",
                    "That could not be saved.", std::nullopt},
        FailureCase{"UnknownStatus",
                    FakeReply::failure(429, "RateLimitExceededError", {"Slow down"}),
                    "ServerFailure", "Slow down", std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FromHttpErrorTest, TransportFailuresAreNetworkFailuresWhateverTheReply)
{
    // Read as an answer, this reply would give a ServerFailure with code X. It is attached to show
    // that the error kind is looked at first and the reply then plays no part.
    HttpResponse answered{500, {}, R"({"exception":"boom","ai_error_code":"X"})"};
    for (const auto kind : {HttpErrorKind::ConnectTimeout, HttpErrorKind::SendTimeout,
                            HttpErrorKind::ReceiveTimeout, HttpErrorKind::ConnectionError}) {
        const Failure failure =
            describe(FrappeException::fromHttpError(HttpError(kind, {}, answered)));
        EXPECT_EQ(failure.kind, "NetworkFailure");
        EXPECT_EQ(failure.message, "No connection to the server.");
        EXPECT_FALSE(failure.code.has_value());
    }
}

TEST(FromHttpErrorTest, ARefusedCertificateIsNoConnectionMade)
{
    // No response is passed, since a refused certificate ends the exchange before HTTP begins. The
    // failure has a type of its own, apart from the transport kinds above.
    const auto failure =
        FrappeException::fromHttpError(HttpError(HttpErrorKind::BadCertificate, {}));
    EXPECT_THROW(std::rethrow_exception(failure), CertificateFailure);
}

TEST(FromHttpErrorTest, AnExpiredSessionIsToldByFlagClassOrWords)
{
    // Each reply carries one sign of expiry. This one also names PermissionError, so the flag has
    // to win over the class.
    const QJsonObject flagged{{"session_expired", 1}, {"exc_type", "PermissionError"}};
    const QJsonObject byClass{{"exc_type", "SessionExpired"}};
    const QJsonObject byException{{"exception", "frappe.exceptions.SessionExpired"}};
    const QJsonObject byWords{
        {"_server_messages", serverMessages({encodedMessage("Session Expired.")})}};
    for (const QJsonObject &reply : {flagged, byClass, byException, byWords}) {
        // With status 403 a missed sign would surface as a PermissionFailure, the ordinary meaning
        // of that status.
        const HttpResponse response{403, {}, QJsonDocument(reply).toJson()};
        const auto failure =
            FrappeException::fromHttpError(HttpError(HttpErrorKind::BadResponse, {}, response));
        // The reply is streamed into the message because all four share this line and the loop
        // would not tell which one failed.
        EXPECT_THROW(std::rethrow_exception(failure), SessionExpiredFailure)
            << QJsonDocument(reply).toJson().constData();
    }
    // The counterexample: the words "Session expired" occur inside a longer sentence and the class
    // is PermissionError. Matching on a fragment of the text would sign out a user who merely
    // lacks a right.
    const HttpResponse refusal{
        403,
        {},
        QJsonDocument(QJsonObject{{"exception", "frappe.exceptions.PermissionError: "
                                                "Session expired for Guest"}})
            .toJson()};
    try {
        std::rethrow_exception(
            FrappeException::fromHttpError(HttpError(HttpErrorKind::BadResponse, {}, refusal)));
    } catch (const SessionExpiredFailure &) {
        // This handler stands before the one for PermissionFailure, so an expired session would
        // still be noticed if its type derived from that one. An exception of another type leaves
        // the try block and fails the test.
        ADD_FAILURE() << "a refusal that only mentions a session";
    } catch (const PermissionFailure &) {
    }
}

// Passes a 429 with the given header value through the mapping and returns the wait kept in the
// failure. Empty means that no wait was understood; a failure of the wrong type also returns
// empty, but has then already failed the test.
std::optional<std::chrono::seconds> retryAfterOf(const QByteArray &header)
{
    const HttpResponse response{429, {{"Retry-After", header}}, {}};
    try {
        std::rethrow_exception(
            FrappeException::fromHttpError(HttpError(HttpErrorKind::BadResponse, {}, response)));
    } catch (const TooManyRequestsFailure &failure) {
        return failure.retryAfter();
    } catch (...) {
        ADD_FAILURE() << "a 429 is not a TooManyRequestsFailure";
    }
    return std::nullopt;
}

TEST(FromHttpErrorTest, TooManyRequestsKeepsTheWaitTheServerAskedFor)
{
    using std::chrono::seconds;
    EXPECT_EQ(retryAfterOf("30"), seconds(30));
    EXPECT_EQ(retryAfterOf("0"), seconds(0));
    // Twenty digits don't fit a 64-bit integer, so the number must be capped at 86400 seconds
    // instead of wrapping round or being dropped as unreadable.
    EXPECT_EQ(retryAfterOf("99999999999999999999"), seconds(24 * 60 * 60)) << "at most a day";
    EXPECT_EQ(retryAfterOf("soon"), std::nullopt);
    // The C locale gives the English day and month names that HTTP dates require whatever the
    // machine's language, and the quotes keep GMT from being read as format letters.
    const QByteArray inTwoMinutes = QLocale::c()
                                        .toString(QDateTime::currentDateTimeUtc().addSecs(120),
                                                  QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"))
                                        .toLatin1();
    const auto dated = retryAfterOf(inTwoMinutes);
    ASSERT_TRUE(dated.has_value()) << inTwoMinutes.constData();
    // The header drops the milliseconds and some time passes before it is read, so the wait may
    // differ slightly from 120.
    EXPECT_NEAR(double(dated->count()), 120.0, 5.0);
    EXPECT_EQ(retryAfterOf("Wed, 21 Oct 2015 07:28:00 GMT"), seconds(0)) << "a date gone by";
}

// A date names a whole second; the part of the current second already gone is waited out too.
TEST(FromHttpErrorTest, ARetryAfterDateIsMetToTheSecond)
{
    QDateTime now = QDateTime::currentDateTimeUtc();
    // Away from a second's edges, so the part of a second left over is large enough to see.
    while (now.time().msec() < 100 || now.time().msec() > 800)
        now = QDateTime::currentDateTimeUtc();
    // Cuts the target to a whole second, as the header can't hold more. At 12:00:00.400 it is
    // 12:00:05.000, 4.6 seconds away: a wait rounded down to 4 ends at 12:00:04.400, too early,
    // and 5 is needed.
    const QDateTime target = now.addSecs(5).addMSecs(-now.time().msec());
    const auto wait =
        retryAfterOf(QLocale::c()
                         .toString(target, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"))
                         .toLatin1());
    ASSERT_TRUE(wait.has_value());
    EXPECT_GE(QDateTime::currentDateTimeUtc().addSecs(wait->count()), target)
        << "asked for " << wait->count() << " s";
}

TEST(FromHttpErrorTest, OtherFailuresWithoutReplyAreServerFailures)
{
    // Neither kind says that the network failed, so both end in the general failure and not in
    // NetworkFailure.
    for (const auto kind : {HttpErrorKind::Cancelled, HttpErrorKind::Unknown}) {
        const Failure failure = describe(FrappeException::fromHttpError(HttpError(kind, {})));
        EXPECT_EQ(failure.kind, "ServerFailure");
        EXPECT_EQ(failure.message, "Something went wrong.");
    }
}
