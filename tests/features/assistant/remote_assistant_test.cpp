/*
 * Drives the remote assistant against a fake HTTP site and a fake push channel, and compares each
 * turn's events as short strings. A turn starts with a POST that returns its identifier; after
 * that its events may come from the channel, from repeated GETs of the result, or from both. The
 * fixture holds the site, the channel and the timings, and builds an assistant from them on
 * demand, so a test sets its replies and timings before it asks. The cases cover event order,
 * foreign and late events, time limits, polling, cancelling and failures to start.
 */
#include "features/assistant/data/remote_assistant.h"

#include "features/assistant/data/frappe_socket_channel.h"

#include "assistant_test_support.h"
#include "fake_channel.h"
#include "support/debug_log.h"
#include "support/failure_of.h"
#include "support/fake_site.h"
#include "support/manual_timers.h"
#include "support/requests_settled.h"

#include <QElapsedTimer>
#include <QJsonArray>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace tavrik::test::remote_assistant_test {

const QString sendPath = QStringLiteral("/api/method/tavrik_ai.tavrik_ai.chat.send");
const QString resultPath = QStringLiteral("/api/method/tavrik_ai.tavrik_ai.chat.result");

// The body doubles as the identifier, so two messages with the same text in one history would
// share an id.
ChatMessage message(ChatRole role, const QString &body,
                    std::optional<AssistantFailure> failure = std::nullopt)
{
    ChatMessage m;
    m.id = body;
    m.role = role;
    m.body = body;
    m.sentAt = QDateTime::currentDateTime();
    m.failure = failure;
    return m;
}

QJsonObject identified(const QString &turnId)
{
    return QJsonObject{{QStringLiteral("turn_id"), turnId}};
}

class RemoteAssistantTest : public ::testing::Test
{
protected:
    // Without this reply a test that sets up only the send would have its polls hit an unscripted
    // route.
    void SetUp() override
    {
        // The result poll finds nothing unless a test says otherwise.
        site.on("GET", resultPath, FakeReply::message(QJsonValue()));
    }

    // The options and timings are read on each call, so a test may change `timings` at any point
    // before it asks.
    RemoteAssistant assistant() const
    {
        HttpClientOptions options;
        options.baseUrl = site.url();
        return RemoteAssistant(timings.silenceTimeout, timings.pollInterval, timings.turnTimeout,
                               FrappeClient(HttpClient::create(options)), channel, timings.timers);
    }

    // chat.send answers with the turn identifier, after `meanwhile` has run on the server.
    void answerSend(const QString &turnId, std::function<void()> meanwhile = {})
    {
        // `meanwhile` runs before the reply is built, so what it pushes is on the channel while
        // the client does not yet know its turn identifier. The handler copies its captures
        // because it runs after this method has returned.
        site.on("POST", sendPath, [=](const RecordedRequest &) {
            if (meanwhile)
                meanwhile();
            return FakeReply::message(identified(turnId));
        });
    }

    // The result poll answers these messages in turn, then nothing.
    void answerPolls(QList<QJsonValue> messages)
    {
        // The queue is shared because the handler outlives this call and must remember, from one
        // request to the next, which answers are used up.
        auto queue = std::make_shared<QList<QJsonValue>>(std::move(messages));
        site.on("GET", resultPath, [queue](const RecordedRequest &) {
            return FakeReply::message(queue->isEmpty() ? QJsonValue() : queue->takeFirst());
        });
    }

    // Counts the result requests of the whole test, not of one turn.
    qsizetype polls() const { return site.requestsTo(resultPath).size(); }
    bool waitForPolls(qsizetype count) const
    {
        return waitUntil([&] { return polls() >= count; });
    }

    AssistantEventStream ask(const QString &text = QStringLiteral("Stock?"))
    {
        // The assistant is a temporary that is gone once this returns, so the stream has to carry
        // on the turn without it.
        return assistant().send({message(ChatRole::user, text)}, text);
    }

    FakeSite site;
    std::shared_ptr<FakeChannel> channel = std::make_shared<FakeChannel>();
    // The order is silence limit, poll interval and whole-turn limit, so by default about a
    // hundred polls fit into the allowed silence.
    RemoteTurnTimings timings{2000ms, 20ms, 4000ms};
};

TEST_F(RemoteAssistantTest, StreamsTheTurnsChannelEventsAndSendsTheHistoryWithText)
{
    DebugLog log;
    answerSend(QStringLiteral("t1"));
    // Four messages go in and three are sent: the failed answer with an empty body is left out,
    // while " Fine " keeps its spaces.
    auto stream =
        assistant().send({message(ChatRole::user, QStringLiteral("Hi")),
                          message(ChatRole::assistant, QStringLiteral(" Fine ")),
                          message(ChatRole::assistant, QString(), AssistantFailure::offline),
                          message(ChatRole::user, QStringLiteral("Stock?"))},
                         QStringLiteral("Stock?"));
    ASSERT_TRUE(waitForPolls(1)); // the identifier is known
    // The pushes happen before anyone reads the stream, so the events have to wait in it until
    // turnOf collects them.
    channel->push(serverEvent("t1", "delta", {{"text", "Hel"}}));
    channel->push(serverEvent("t2", "delta", {{"text", "not ours"}}));
    // An error on the channel is logged and the turn goes on, as the tool call and "lo" after it
    // show.
    channel->stream->addError(ChannelError(QStringLiteral("boom")));
    channel->push(serverEvent("t1", "tool", {{"tool", "get_stock"}, {"ok", true}}));
    // An empty delta produces no event, which is why the expected list goes from the tool straight
    // to "lo".
    channel->push(serverEvent("t1", "delta", {{"text", ""}}));
    channel->push(serverEvent("t1", "delta", {{"text", "lo"}}));
    channel->push(serverEvent("t1", "done", {{"text", "Hello"}}));
    // The turn is over after "done", so this delta must not show up.
    channel->push(serverEvent("t1", "delta", {{"text", "late"}}));

    EXPECT_EQ(turnOf(std::move(stream)),
              (QStringList{"delta Hel", "tool get_stock", "delta lo", "done Hello"}));
    EXPECT_EQ(
        site.requestsTo(sendPath).first().body,
        QByteArray(R"({"message":"Stock?","history":[{"role":"user","text":"Hi"},)"
                   R"({"role":"assistant","text":" Fine "},{"role":"user","text":"Stock?"}]})"));
    EXPECT_EQ(site.requestsTo(resultPath).first().queryValue("turn_id"), QStringLiteral("t1"));
    EXPECT_EQ(log.startingWith("Assistant channel failed: "),
              QStringList{"Assistant channel failed: Assistant channel error: boom"});
}

TEST_F(RemoteAssistantTest, EarlyEventsOfTheTurnAreReplayedAndOthersDropped)
{
    answerSend(QStringLiteral("t1"), [this] {
        // Both events arrive before the identifier is known and have to be held back. Once the
        // reply names t1, the t0 event is thrown away and the t1 event is delivered first.
        channel->push(serverEvent("t0", "delta", {{"text", "old turn"}}));
        channel->push(serverEvent("t1", "delta", {{"text", "early"}}));
    });
    answerPolls({serverEvent("t1", "done", {{"text", "final"}})});
    EXPECT_EQ(turnOf(ask()), (QStringList{"delta early", "done final"}));
}

TEST_F(RemoteAssistantTest, AnEarlyTerminalEventEndsTheTurnBeforeAnyPoll)
{
    answerSend(QStringLiteral("t1"), [this] {
        channel->push(serverEvent("t1", "done", {{"text", "ok"}}));
    });
    EXPECT_EQ(turnOf(ask()), QStringList{"done ok"});
    drainEvents();
    // The condition is never true, so this simply lets 100 ms pass, five poll intervals in which a
    // poll would show up.
    waitUntil([] { return false; }, 100);
    EXPECT_EQ(polls(), 0);
}

TEST_F(RemoteAssistantTest, ThePollAloneCarriesTheTurnWhenTheChannelIsUnavailable)
{
    channel->unavailable = true;
    answerSend(QStringLiteral("t1"));
    // The first four answers are ignored: two have no usable type, one belongs to another turn and
    // one is not an object. Only the fifth ends the turn, so the count of five also shows that
    // nothing is asked after it.
    answerPolls({QJsonObject{{"turn_id", "t1"}, {"text", "no type"}},
                 QJsonObject{{"turn_id", "t1"}, {"type", QJsonValue::Null}},
                 serverEvent("t2", "done", {{"text", "other turn"}}), QStringLiteral("text"),
                 serverEvent("t1", "done", {{"text", "ok"}})});

    EXPECT_EQ(turnOf(ask()), QStringList{"done ok"});
    EXPECT_EQ(polls(), 5);
}

TEST_F(RemoteAssistantTest, TheFirstQuestionGoesOutAtOnceAndIsPolledWhileTheChannelConnects)
{
    // No Socket.IO server listens: the channel's first connection waits its whole time-out.
    AssistantChannelOptions options;
    // The wait is longer than both time bounds checked below, so a question held back for the
    // channel would fail them.
    options.connectWait = 5000ms;
    const std::shared_ptr<FrappeSocketChannel> unreachable = FrappeSocketChannel::create(
        QUrl(QStringLiteral("http://127.0.0.1:9/s1")), QStringLiteral("s1"),
        SessionCredentials{"anna@tavrik.kz", "sid-1"}, QStringLiteral("tavrik_ai_chat"), options);
    HttpClientOptions http;
    http.baseUrl = site.url();
    RemoteAssistant remote(timings.silenceTimeout, timings.pollInterval, timings.turnTimeout,
                           FrappeClient(HttpClient::create(http)), unreachable);
    answerSend(QStringLiteral("t1"));
    answerPolls({serverEvent("t1", "done", {{"text", "ok"}})});

    QElapsedTimer clock;
    clock.start();
    auto stream = remote.send({message(ChatRole::user, "Stock?")}, "Stock?");
    // The limit of 10 s exceeds the channel's 5 s wait, so a late question is still seen here and
    // is then reported by the elapsed-time check.
    ASSERT_TRUE(waitUntil([this] { return !site.requestsTo(sendPath).isEmpty(); }, 10000));
    EXPECT_LT(clock.elapsed(), 1500) << "sent without waiting for the channel";
    EXPECT_EQ(turnOf(std::move(stream)), QStringList{"done ok"});
    EXPECT_LT(clock.elapsed(), 2500) << "answered by the poll meanwhile";
    awaitTask(unreachable->dispose());
}

TEST_F(RemoteAssistantTest, SilenceEndsTheTurnBeforeTheFirstObjectAndBetweenAnyTwo)
{
    // A server that answers no poll and pushes nothing.
    timings = {300ms, 20ms, 3000ms};
    // Dropped polls do not count as a sign of life, unlike polls that are answered with nothing.
    // With no object at all the silence limit ends the turn as offline; once an object has
    // arrived, the same silence ends it as timed out.
    site.on("GET", resultPath, FakeReply::drop());
    answerSend(QStringLiteral("t1"));
    EXPECT_EQ(turnOf(ask()), QStringList{"failed offline"}) << "never taken up";

    // Objects closer together than the silence limit keep the turn going; then the server
    // falls silent, long before the turn's own limit.
    answerSend(QStringLiteral("t2"), [this] {
        channel->push(serverEvent("t2", "status", {{"text", "thinking"}}));
    });
    QElapsedTimer clock;
    clock.start();
    auto stream = ask();
    ASSERT_TRUE(waitForPolls(2));
    // Pieces come 200 ms apart, inside the 300 ms limit, so each one restarts the silence.
    // Together they take 600 ms and the final silence adds 300, which gives the lower bound of 900
    // ms; the upper bound stays below the turn's own 3000 ms.
    for (const char *piece : {"a", "b", "c"}) {
        waitUntil([] { return false; }, 200);
        channel->push(serverEvent("t2", "delta", {{"text", piece}}));
    }
    EXPECT_EQ(turnOf(std::move(stream)),
              (QStringList{"delta a", "delta b", "delta c", "failed timedOut"}))
        << "an unknown type counts too";
    EXPECT_GE(clock.elapsed(), 600 + 300);
    EXPECT_LT(clock.elapsed(), 2000) << "ended by the silence, not by the turn's limit";
}

TEST_F(RemoteAssistantTest, PollsAnsweredNotYetKeepTheTurnUntilItsAnswerComes)
{
    // The channel is down and the server thinks for a minute and a half; every poll meanwhile
    // is answered with nothing yet.
    ManualTimers clock;
    // Ninety seconds of waiting is twice the silence limit of 45 s, so the turn survives only if
    // an answered poll counts as a sign of life even when it holds nothing. The turn's limit of
    // 300 s stays out of reach.
    timings = {45s, 2s, 300s, clock.timers()};
    // With no channel, polls are the only thing that can keep this turn alive.
    channel->unavailable = true;
    answerSend(QStringLiteral("t1"));
    auto answered = std::make_shared<bool>(false);
    site.on("GET", resultPath, [answered](const RecordedRequest &) {
        return FakeReply::message(*answered
                                      ? QJsonValue(serverEvent("t1", "done", {{"text", "Oak: 12"}}))
                                      : QJsonValue());
    });

    auto stream = ask();
    ASSERT_TRUE(waitForPolls(1));
    while (clock.elapsed() < 90s) {
        // The previous poll must be finished before the clock moves. A tick during a running poll
        // asks nothing, so the count would not rise and the wait below would fail.
        ASSERT_TRUE(waitUntilSettled(site));
        const qsizetype before = polls();
        clock.advance(2s);
        ASSERT_TRUE(waitForPolls(before + 1)) << "no poll at " << clock.elapsed().count() << " ms";
    }
    ASSERT_TRUE(waitUntilSettled(site));
    *answered = true; // at 91 s
    clock.advance(2s);
    EXPECT_EQ(turnOf(std::move(stream)), QStringList{"done Oak: 12"});
}

TEST_F(RemoteAssistantTest, PollsNeverOverlapAndStopWithTheTurn)
{
    // At this interval the 150 ms wait below covers about fifteen ticks, each of which could start
    // a second poll.
    timings.pollInterval = 10ms;
    answerSend(QStringLiteral("t1"));
    // A stalled request stays open until answerStalled, which keeps the first poll in flight for
    // as long as the test needs.
    site.on("GET", resultPath, FakeReply::stall());
    auto stream = ask();
    ASSERT_TRUE(waitForPolls(1));
    waitUntil([] { return false; }, 150);
    EXPECT_EQ(polls(), 1) << "ticks while a poll is in flight ask nothing";

    // The same held request now gets its answer, and a "done" without text still ends the turn.
    site.answerStalled(FakeReply::message(serverEvent("t1", "done")));
    EXPECT_EQ(turnOf(std::move(stream)), QStringList{"done"});
    waitUntil([] { return false; }, 100);
    EXPECT_EQ(polls(), 1);
}

TEST_F(RemoteAssistantTest, AfterARequestForConfirmationLaterObjectsAreIgnored)
{
    answerSend(QStringLiteral("t1"));
    // The second poll would deliver a "done" as well, so the end of the turn is tested against
    // both sources.
    answerPolls({QJsonValue(), serverEvent("t1", "done", {{"text", "too late"}})});
    auto stream = ask();
    ASSERT_TRUE(waitForPolls(1));
    // The second call has no tool name, yet its identifier is still passed on for confirmation.
    const QJsonArray calls{QJsonObject{{"id", "c1"}, {"tool", "create_order"}},
                           QJsonObject{{"id", "c2"}}};
    channel->push(serverEvent("t1", "needs_confirmation", {{"calls", calls}, {"text", "Create?"}}));
    channel->push(serverEvent("t1", "done", {{"text", "too late"}}));
    EXPECT_EQ(turnOf(std::move(stream)), QStringList{"confirm t1 c1,c2"});
}

TEST_F(RemoteAssistantTest, CancellingTheStreamEndsTheTurn)
{
    answerSend(QStringLiteral("t1"));
    auto stream = ask();
    ASSERT_TRUE(waitForPolls(1));
    stream.cancel();
    // The count is taken after cancelling, so only polls started later are compared; the 100 ms
    // that follow are five intervals long.
    const qsizetype before = polls();
    waitUntil([] { return false; }, 100);
    EXPECT_LE(polls(), before + 1) << "at most the poll already under way";
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct StartFailureCase
{
    const char *name;
    FakeReply reply;
    QString expected;
};

class RemoteAssistantStartFailureTest : public RemoteAssistantTest,
                                        public ::testing::WithParamInterface<StartFailureCase>
{
};

// No identifier means there is no turn to ask about, so not one result request may go out.
TEST_P(RemoteAssistantStartFailureTest, EndsTheTurnWithOneMappedFailure)
{
    site.on("POST", sendPath, GetParam().reply);
    EXPECT_EQ(turnOf(ask()), QStringList{GetParam().expected});
    EXPECT_EQ(polls(), 0);
}

// A code in the reply decides before the HTTP status does: a bare 403 is "refused", but the same
// 403 with RATE_LIMITED is "rateLimited". The last three replies carry no usable turn identifier,
// and each ends as "unknown".
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteAssistantStartFailureTest,
    ::testing::Values(
        StartFailureCase{"NoConnection", FakeReply::drop(), "failed offline"},
        StartFailureCase{"ForbiddenWithoutCode", FakeReply::failure(403, "PermissionError"),
                         "failed refused"},
        StartFailureCase{"Unauthorised", FakeReply::failure(401, "AuthenticationError"),
                         "failed refused"},
        StartFailureCase{
            "ForbiddenWithCode",
            FakeReply::failure(403, "PermissionError").withMember("ai_error_code", "RATE_LIMITED"),
            "failed rateLimited"},
        StartFailureCase{"NotConfigured",
                         FakeReply::failure(417, "ValidationError")
                             .withMember("ai_error_code", "AI_NOT_CONFIGURED"),
                         "failed notConfigured"},
        StartFailureCase{"ServerErrorWithoutCode", FakeReply::failure(500, "Exception"),
                         "failed unknown"},
        StartFailureCase{"NoMessage", FakeReply::json(QJsonObject{{"ok", true}}), "failed unknown"},
        StartFailureCase{"EmptyTurnId", FakeReply::message(identified(QString())),
                         "failed unknown"},
        StartFailureCase{"NotAnObject", FakeReply::raw(200, "[1]", "application/json"),
                         "failed unknown"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(RemoteAssistantTest, ConfirmAndRejectSendTheirBodiesInOrder)
{
    const QString confirmPath = QStringLiteral("/api/method/tavrik_ai.tavrik_ai.chat.confirm");
    const QString rejectPath = QStringLiteral("/api/method/tavrik_ai.tavrik_ai.chat.reject");
    // Confirming t1 is answered with a new identifier, t9, and the events are then followed under
    // t9. The old identifier appears only in the request body.
    site.on("POST", confirmPath, FakeReply::message(identified("t9")));
    answerPolls({serverEvent("t9", "done", {{"text", "Created"}})});
    EXPECT_EQ(turnOf(assistant().confirm({"c1", "c2"}, {message(ChatRole::user, "Order 5 chairs")},
                                         "Order 5 chairs", "t1")),
              QStringList{"done Created"});
    // The body is compared byte for byte, so the order of the keys and the compact form are part
    // of the check.
    EXPECT_EQ(site.requestsTo(confirmPath).first().body,
              QByteArray(R"({"turn_id":"t1","call_ids":["c1","c2"],"message":"Order 5 chairs",)"
                         R"("history":[{"role":"user","text":"Order 5 chairs"}]})"));

    site.on("POST", rejectPath, FakeReply::message(QJsonValue()));
    awaitTask(assistant().reject({"c1"}));
    EXPECT_EQ(site.requestsTo(rejectPath).first().body, QByteArray(R"({"call_ids":["c1"]})"));

    // A second reply for the same route replaces the first, so the next reject fails.
    site.on("POST", rejectPath, FakeReply::failure(403, "PermissionError"));
    // Rejecting has no event stream, so its failure reaches the caller as an exception from the
    // task instead of a "failed" event.
    EXPECT_EQ(failureOf(assistant().reject({"c1"})).kind, "PermissionFailure");
}

} // namespace tavrik::test::remote_assistant_test
