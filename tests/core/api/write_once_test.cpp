/*
 * Sends requests to a fake site that drops, stalls or cuts off its answers, and checks how each
 * one fails and how often it was sent. A write the server may have read ends as unconfirmed and is
 * not repeated, while a read may be sent again and otherwise ends as a network failure. The tables
 * hold functions that start a call or prepare the site; endOf awaits the resulting task and turns
 * its outcome into a word to compare. The last test counts connections instead, to show that
 * writes do not share one with reads.
 */
#include "core/api/frappe_client.h"
#include "core/api/frappe_exception.h"

#include "support/fake_site.h"
#include "support/requests_settled.h"
#include "support/wait_for.h"

#include <QTcpServer>

#include <gtest/gtest.h>

#include <functional>

namespace tavrik::test::write_once_test {

using namespace std::chrono_literals;

const QString readMethod = QStringLiteral("app.api.read");
const QString writeMethod = QStringLiteral("app.api.save");
// Built from the method names above, so it has to stay below them: constants in one source file
// are initialised from top to bottom.
const QString readPath = QStringLiteral("/api/method/") + readMethod;
const QString writePath = QStringLiteral("/api/method/") + writeMethod;

// The ten-second default keeps time-outs away from tests that are not about them. endingOf passes
// 300ms instead, so that a stalled answer ends soon.
HttpClientOptions optionsFor(const QString &baseUrl,
                             std::chrono::milliseconds receiveTimeout = 10000ms)
{
    HttpClientOptions options;
    options.baseUrl = baseUrl;
    options.connectTimeout = 5000ms;
    options.receiveTimeout = receiveTimeout;
    return options;
}

// A request sent with the HTTP client itself, failing as the server client would.
QCoro::Task<> sendRequest(std::shared_ptr<HttpClient> http, HttpRequest request)
{
    // Kept as an exception_ptr and rethrown after the handler, which preserves the concrete
    // failure class that endOf tells apart.
    std::exception_ptr failure;
    try {
        auto sending = http->send(std::move(request));
        co_await std::move(sending);
    } catch (const HttpError &error) {
        failure = FrappeException::fromHttpError(error);
    }
    if (failure)
        std::rethrow_exception(failure);
}

// Aims at the write path whatever the method; a caller that wants to read has to replace the
// target, as endingOf does.
HttpRequest requestOf(QByteArray method, QByteArray body = {})
{
    HttpRequest request;
    request.method = std::move(method);
    request.target = writePath;
    // An empty body leaves the content type unset too, so the request really goes out as one
    // without a body.
    if (!body.isEmpty()) {
        request.body = std::move(body);
        request.contentType = "application/json";
    }
    return request;
}

// Drops the result so that calls with different result types fit the one signature used in the
// tables. The task is taken by value and so lives in this coroutine until it has finished.
template<typename T> QCoro::Task<> discard(QCoro::Task<T> task)
{
    co_await std::move(task);
}

// How a call ended: "none", "unconfirmed" (the write may have been carried out), "network"
// (it cannot have reached the server), or "other".
std::string endOf(QCoro::Task<> task)
{
    try {
        awaitTask(std::move(task));
    } catch (const UnconfirmedWriteFailure &failure) {
        // The text is checked along with the class, so a case that expects this word also fails if
        // the failure carries a message of its own.
        EXPECT_EQ(failure.message(), UnconfirmedWriteFailure::defaultMessage());
        return "unconfirmed";
    } catch (const NetworkFailure &failure) {
        EXPECT_EQ(failure.message(), NetworkFailure::defaultMessage());
        return "network";
    } catch (...) {
        return "other";
    }
    return "none";
}

struct WriteCase
{
    const char *name;
    // Has to be the method that send really uses, because the site's reply and its dropped
    // connection are both registered under it.
    QByteArray method;
    // Takes the client as an argument because the table is built before any fixture, and so any
    // client, exists.
    std::function<QCoro::Task<>(const FrappeClient &)> send;
    friend void PrintTo(const WriteCase &c, std::ostream *out) { *out << c.name; }
};

class WriteOnceTest : public ::testing::TestWithParam<WriteCase>
{
protected:
    FakeSite site;
    // Needs the site's address while it is being constructed, so it must stay declared after the
    // site.
    FrappeClient client{HttpClient::create(optionsFor(site.url()))};

    // The normal reply stays in place behind the single drop made in the test. A repeated write
    // would therefore succeed and end as "none", which makes a resend visible in the outcome as
    // well as in the count.
    void SetUp() override { site.on(GetParam().method, writePath, FakeReply::message("saved")); }
};

TEST_P(WriteOnceTest, AConnectionBrokenAfterTheServerReadTheWriteEndsItUnconfirmedAndSentOnce)
{
    // The network layer would send the write again, and the site would answer it.
    site.dropOnceAfterReading(GetParam().method, writePath);

    EXPECT_EQ(endOf(GetParam().send(client)), "unconfirmed");
    // A repeated request could still be on its way when the call has already failed, so the
    // requests are counted only after this wait.
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_EQ(site.requestsTo(writePath).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, WriteOnceTest,
    ::testing::Values(
        WriteCase{
            "Post", "POST",
            [](const FrappeClient &client) {
                // The final true makes the call a POST; without it, as in ReadResendTest, the call
                // goes out as a GET.
                return discard(client.callMethod(writeMethod, MethodParams{{"qty", 3}}, true));
            }},
        WriteCase{"PostWithoutBody", "POST",
                  [](const FrappeClient &client) {
                      return discard(client.callMethod(writeMethod, std::nullopt, true));
                  }},
        WriteCase{"Upload", "POST",
                  [](const FrappeClient &client) {
                      return discard(client.uploadFile(writeMethod, QByteArray(200000, 'x'),
                                                       QStringLiteral("plan.pdf")));
                  }},
        WriteCase{"Put", "PUT",
                  [](const FrappeClient &client) {
                      // PUT and DELETE go straight to the HTTP client that the server client
                      // holds, so the rule is tested there and not just in callMethod and
                      // uploadFile.
                      return sendRequest(client.http(), requestOf("PUT", R"({"qty":3})"));
                  }},
        WriteCase{"Delete", "DELETE",
                  [](const FrappeClient &client) {
                      return sendRequest(client.http(), requestOf("DELETE"));
                  }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ReadResendTest, AReadWhoseConnectionBrokeIsStillSentAgainByTheNetworkLayer)
{
    FakeSite site;
    site.on("GET", readPath, FakeReply::message("read"));
    const FrappeClient client(HttpClient::create(optionsFor(site.url())));
    site.dropOnceAfterReading("GET", readPath);

    EXPECT_EQ(endOf(discard(client.callMethod(readMethod))), "none");
    // The first request was read and dropped, the second was answered, and the caller saw no
    // failure.
    EXPECT_EQ(site.requestsTo(readPath).size(), 2);
}

// A way for a request to end without an answer, and how a write and a read then fail.
struct EndingCase
{
    const char *name;
    // May be empty, as in the refused case. endingOf tests for that first, since calling an empty
    // std::function throws.
    std::function<void(FakeSite &)> arrange;
    std::function<void(FakeSite &)> whileWaiting; // run once the site sent part of an answer
    bool closedPort = false;                      // sent to a port nobody listens on
    std::string write;                            // how a POST ends
    std::string read;                             // how a GET ends
    friend void PrintTo(const EndingCase &c, std::ostream *out) { *out << c.name; }
};

class WriteEndingTest : public ::testing::TestWithParam<EndingCase>
{
};

// Runs one request to its end and returns the word for it. Each call builds its own site and
// client, so no open connection or registered reply carries over from one case to the next.
std::string endingOf(const EndingCase &ending, FakeSite::Transport transport,
                     const QByteArray &method, QByteArray body = {})
{
    FakeSite site(transport);
    QString address = site.url();
    QTcpServer closed;
    if (ending.closedPort) {
        // Listening and closing again yields a port number that was free a moment ago, so that
        // connecting to it is refused.
        EXPECT_TRUE(closed.listen(QHostAddress::LocalHost));
        // Keeps just the scheme of the site's address, the part before the first colon, so the
        // refused case also runs once as http and once as https.
        address = site.url().section(QLatin1Char(':'), 0, 0) +
                  QStringLiteral("://127.0.0.1:%1").arg(closed.serverPort());
        closed.close();
    }
    if (ending.arrange)
        ending.arrange(site);
    HttpClientOptions options = optionsFor(address, 300ms);
    // Nothing tells when a request without body went out on a new plain connection: its
    // connect time-out then counts as the ambiguous end.
    options.connectTimeout = 2000ms;
    const auto http = HttpClient::create(options);
    HttpRequest request = requestOf(method, std::move(body));
    if (method == "GET")
        request.target = readPath;
    // The task starts running when it is created, so the request is already under way while the
    // lines below wait for part of the answer.
    auto task = sendRequest(http, request);
    if (ending.whileWaiting) {
        EXPECT_TRUE(waitUntil([&] { return site.partialCount() == 1; }));
        ending.whileWaiting(site);
    }
    return endOf(std::move(task));
}

TEST_P(WriteEndingTest, OnlyAWriteTheServerMayHaveReadEndsUnconfirmed)
{
    // Each case makes six requests: a POST with a body, a POST without one and a GET, over both
    // transports.
    for (const auto transport : {FakeSite::Transport::Http, FakeSite::Transport::Https}) {
        SCOPED_TRACE(transport == FakeSite::Transport::Http ? "http" : "https");
        EXPECT_EQ(endingOf(GetParam(), transport, "POST", R"({"qty":3})"), GetParam().write);
        EXPECT_EQ(endingOf(GetParam(), transport, "POST"), GetParam().write) << "without body";
        EXPECT_EQ(endingOf(GetParam(), transport, "GET"), GetParam().read);
    }
}

// A refused connection is the one ending where a write may be called a network failure, because
// nothing can have reached the server. In the other three the server had the request, so the same
// event is "unconfirmed" for a POST and "network" for a GET.
INSTANTIATE_TEST_SUITE_P(
    Endings, WriteEndingTest,
    ::testing::Values(EndingCase{"ConnectionRefused", {}, {}, true, "network", "network"},
                      EndingCase{"DroppedAfterReading",
                                 [](FakeSite &site) {
                                     site.on("POST", writePath, FakeReply::drop());
                                     site.on("GET", readPath, FakeReply::drop());
                                 },
                                 {},
                                 false,
                                 "unconfirmed",
                                 "network"},
                      EndingCase{"NoAnswerInTime",
                                 [](FakeSite &site) {
                                     // No answer ever comes, so it is one of the time-outs set in
                                     // endingOf that ends the request.
                                     site.on("POST", writePath, FakeReply::stall());
                                     site.on("GET", readPath, FakeReply::stall());
                                 },
                                 {},
                                 false,
                                 "unconfirmed",
                                 "network"},
                      EndingCase{"AnswerCutOff",
                                 [](FakeSite &site) {
                                     const FakeReply whole =
                                         FakeReply::message(QStringLiteral("saved"));
                                     // The answer begins but never completes, so the write was
                                     // handled although the client cannot learn its result.
                                     site.on("POST", writePath, FakeReply::partial(whole, 5));
                                     site.on("GET", readPath, FakeReply::partial(whole, 5));
                                 },
                                 [](FakeSite &site) { site.dropPartial(); }, false, "unconfirmed",
                                 "network"}),
    [](const auto &info) { return std::string(info.param.name); });

// A write is never sent on a connection a server or proxy may be closing for being idle: a
// write's connection is closed by the client once its answer is in, and the next write, even a
// moment later, opens a fresh one. Reads keep theirs.
TEST(WriteConnectionTest, EveryWriteAfterAPauseOpensAConnectionOfItsOwn)
{
    FakeSite site;
    site.on("GET", readPath, FakeReply::message("read"));
    site.on("POST", writePath, FakeReply::message("saved"));
    const FrappeClient client(HttpClient::create(optionsFor(site.url())));

    // The read goes first and leaves an idle connection behind, one that the write could take if
    // it were allowed to.
    awaitTask(client.callMethod(readMethod));
    awaitTask(client.callMethod(writeMethod, MethodParams{{"qty", 3}}, true));
    EXPECT_EQ(site.connectionCount(), 2) << "writes never take the reads' connection";
    // The site notices the close some time after the answer has arrived, hence the wait. The one
    // connection left is the read's.
    EXPECT_TRUE(waitUntil([&] { return site.openConnectionCount() == 1; }))
        << "the client closes the write's connection";

    // Three connections now: one for the reads and one for each of the two writes. The read that
    // follows reuses the first, so the count stays at 3.
    awaitTask(client.callMethod(writeMethod, MethodParams{{"qty", 4}}, true));
    EXPECT_EQ(site.connectionCount(), 3);
    EXPECT_TRUE(waitUntil([&] { return site.openConnectionCount() == 1; }));
    awaitTask(client.callMethod(readMethod));
    EXPECT_EQ(site.connectionCount(), 3) << "the reads' connection stays for reads";
}

} // namespace tavrik::test::write_once_test
