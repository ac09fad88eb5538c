// The assistant end to end: a signed-in session on the fake site, the real Socket.IO server
// pushing the assistant's events, and the threads controller driving the turns.
#include "features/assistant/application/active_thread.h"
#include "features/assistant/application/assistant_busy.h"
#include "features/assistant/application/assistant_repository_provider.h"
#include "features/assistant/application/assistant_turns.h"
#include "features/assistant/application/pending_confirmation.h"
#include "features/assistant/application/threads_controller.h"
#include "features/assistant/data/assistant_channel_provider.h"
#include "features/assistant/data/thread_store.h"

#include "core/settings/shared_preferences_provider.h"

#include "assistant_test_support.h"
#include "support/memory_preferences.h"
#include "support/requests_settled.h"
#include "support/session_harness.h"
#include "support/socket_io_peer.h"

#include <QJsonArray>

#include <algorithm>

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;
using namespace std::chrono_literals;

namespace {

// The calls append their own name to this prefix: info, send, confirm, result and reject.
const QString method = QStringLiteral("/api/method/tavrik_ai.tavrik_ai.chat.");

class AssistantFlowTest : public ::testing::Test
{
protected:
    // The session and the replies are in place before harness.start(), because the restored
    // session starts asking the site as soon as the application runs.
    void SetUp() override
    {
        harness.storeSession(SessionCredentials{"anna@tavrik.kz", "sid-1"});
        harness.site.on("GET", "/api/method/frappe.auth.get_logged_user",
                        FakeReply::message("anna@tavrik.kz"));
        harness.site.on("GET", method + "info", FakeReply::message(QJsonObject{{"site", "s1"}}));
        // A null message means the turn has nothing to report yet. With this reply a poll never
        // ends a turn, so the tests built on it get their answers from the events the peer pushes.
        harness.site.on("GET", method + "result", FakeReply::message(QJsonValue()));
        harness.site.on("POST", method + "reject", FakeReply::message(QJsonValue()));
        // One counter serves both routes, and the handlers share its ownership because they
        // outlive SetUp. A send followed by a confirm is therefore answered with t1 and then t2.
        auto turns = std::make_shared<int>(0);
        for (const QString &start : {QStringLiteral("send"), QStringLiteral("confirm")}) {
            harness.site.on("POST", method + start, [turns](const RecordedRequest &) {
                return FakeReply::message(
                    QJsonObject{{"turn_id", "t" + QString::number(++*turns)}});
            });
        }

        AssistantChannelOptions channel;
        // Sends the client to the local peer instead of the fake site. The site name from the info
        // reply becomes the namespace, so "s1" connects to /s1, which play() waits for and pushes
        // to.
        channel.endpoint = [this](const QString &, const QString &site) {
            return peer.url("/" + site);
        };
        // silenceTimeout is read here, once. A derived fixture has to change it before this SetUp
        // runs, as its constructor can.
        harness.start(
            {sharedPreferencesProvider.overrideWithValue(preferences),
             assistantChannelOptionsProvider.overrideWithValue(channel),
             remoteAssistantTimingsProvider.overrideWithValue({silenceTimeout, 50ms, 60s})});
        harness.settledSession();
    }

    Container &container() { return *harness.container; }
    // Turns begun so far, whether asked or approved. The replies number both kinds from one
    // counter, so this count is also the number in the latest turn's id: one send and one confirm
    // give 2, and that turn is t2.
    qsizetype started() const
    {
        return harness.site.requestsTo(method + "send").size() +
               harness.site.requestsTo(method + "confirm").size();
    }
    // Runs a turn, the server pushing these events for it once the turn has started.
    void play(QCoro::Task<> turn, const QList<QJsonObject> &events)
    {
        // Comparing with the count at entry, not with a fixed number, lets one test play several
        // turns one after another.
        const qsizetype before = started();
        ASSERT_TRUE(waitUntil([&] { return started() > before; }));
        // The question goes out while the channel still connects; what the server pushes before
        // the connection is made never reaches the client, so it pushes after.
        if (!channelConnected)
            ASSERT_TRUE(channelConnected = peer.waitForLine("connection /s1"));
        // Read only after the start was seen, so the count already includes this turn. The id is
        // then stamped on a copy of each event, which spares the tests from writing it.
        const QString turnId = "t" + QString::number(started());
        for (QJsonObject event : events) {
            event.insert("turn_id", turnId);
            // This is the event name the client listens for when the info reply gives a site but
            // no event, as the reply in SetUp does.
            peer.emitEvent("/s1", "tavrik_ai_chat", {event});
        }
        // The wait comes last: the turn ends on the events pushed above, so waiting for it any
        // earlier would hold the test until the silence timeout.
        awaitTask(std::move(turn));
    }
    // Texts of the open conversation, oldest first. A conversation has to be open, since the
    // optional is dereferenced unchecked.
    QStringList bodies()
    {
        QStringList result;
        const ChatThread open = *container().read(activeThreadProvider);
        for (const ChatMessage &m : open.messages)
            result.append(m.body);
        return result;
    }
    // A new store over the same preferences, so this shows what was written and not what the
    // controller holds in memory. The key names Anna, so her conversations can be read even while
    // someone else is signed in.
    QList<ChatThread> stored()
    {
        return ThreadStore(preferences, ThreadStore::keyFor(harness.site.url(), "anna@tavrik.kz"))
            .read();
    }

    // Long enough for a loaded machine to carry the pushed events: only a silent server meets it.
    std::chrono::milliseconds silenceTimeout = 30s;
    // Stays true for the rest of the test: later turns use the same connection, for which no
    // second line needs to arrive.
    bool channelConnected = false;
    // Declared before the harness so that it is destroyed after it: the endpoint callback given to
    // the container refers to this peer.
    SocketIoPeer peer;
    SessionHarness harness;
    std::shared_ptr<MemoryPreferences> preferences = std::make_shared<MemoryPreferences>();
};

// A server that says nothing about the turn and answers no poll, met without the suite waiting
// long for it.
class AssistantFlowSilenceTest : public AssistantFlowTest
{
protected:
    // The constructor runs before SetUp, so the shorter limit is already set when the base class
    // hands it to the container.
    AssistantFlowSilenceTest() { silenceTimeout = 400ms; }
    void SetUp() override
    {
        // The base goes first because it registers the empty poll reply. The dropped connection
        // below has to be set after it to take its place.
        AssistantFlowTest::SetUp();
        harness.site.on("GET", method + "result", FakeReply::drop());
    }
};

} // namespace

TEST_F(AssistantFlowTest, AQuestionIsAnsweredOverTheChannelAndStored)
{
    // The tool event adds no text, the two deltas join into "Oak: 12 boards", and the final event
    // carries no text of its own, so the streamed words stand as the answer.
    play(sendMessage(container(), "Oak in stock?"), {{{"type", "tool"}, {"tool", "get_stock"}},
                                                     {{"type", "delta"}, {"text", "Oak: "}},
                                                     {{"type", "delta"}, {"text", "12 boards"}},
                                                     {{"type", "done"}}});
    EXPECT_EQ(bodies(), (QStringList{"Oak in stock?", "Oak: 12 boards"}));
    EXPECT_FALSE(container().read(activeThreadProvider)->messages.last().fromFallback);
    EXPECT_FALSE(container().read(assistantBusyProvider));
    // Compares whole conversations, not just their texts, and shows that exactly one was stored.
    EXPECT_EQ(stored(), QList<ChatThread>{*container().read(activeThreadProvider)});
    // The request and the socket handshake have to carry the same session cookie, or the server
    // would see two different clients.
    EXPECT_EQ(harness.site.requestsTo(method + "send").first().header("Cookie"), "sid=sid-1");
    EXPECT_EQ(peer.handshakeHeaders("/s1").value("cookie").toString(), "sid=sid-1");
}

TEST_F(AssistantFlowTest, AConfirmationIsApprovedAsANewTurnOrRejectedAndTheRefusalNoted)
{
    const QJsonArray calls{QJsonObject{{"id", "c1"}, {"tool", "create_order"}}};
    play(sendMessage(container(), "Order 5 chairs"),
         {{{"type", "needs_confirmation"}, {"text", "Create the order?"}, {"calls", calls}}});
    // A request for confirmation ends its turn: play() has already returned, and what remains is
    // the pending card.
    ASSERT_TRUE(container().read(pendingConfirmationProvider));
    play(approvePendingAction(container()), {{{"type", "done"}, {"text", "Order created"}}});
    EXPECT_EQ(bodies(), (QStringList{"Order 5 chairs", "Create the order?", "Order created"}));
    // The confirm call names the turn that proposed the action, t1. The continuation it starts
    // gets an id of its own, t2.
    EXPECT_EQ(harness.site.requestsTo(method + "confirm").first().json().value("turn_id"), "t1");
    EXPECT_EQ(stored().first().messages.size(), 3);

    // The words streamed before the request stay above its own text.
    play(sendMessage(container(), "And 2 tables"),
         {{{"type", "delta"}, {"text", "Acme has no tables yet."}},
          {{"type", "needs_confirmation"}, {"text", "Add 2 tables?"}, {"calls", calls}}});
    EXPECT_EQ(bodies().last(), "Acme has no tables yet.\n\nAdd 2 tables?");
    // Awaited directly and not through play(): a rejection starts no turn, so started() would not
    // grow and play() would wait in vain.
    awaitTask(rejectPendingAction(container()));
    EXPECT_EQ(harness.site.requestsTo(method + "reject").first().body, R"({"call_ids":["c1"]})");
    EXPECT_FALSE(container().read(pendingConfirmationProvider));
    const ChatThread open = *container().read(activeThreadProvider);
    // Three messages from the first order, then the second question, its request for confirmation
    // and the note of the refusal.
    EXPECT_EQ(open.messages.size(), 6);
    EXPECT_EQ(open.messages.last().failure, AssistantFailure::declined);
    EXPECT_EQ(open.messages.last().body, "") << "sent to the server in no history";
    EXPECT_EQ(stored().first(), open);
}

TEST_F(AssistantFlowSilenceTest, SilenceAfterTheFirstWordsEndsTheTurnKeepingThem)
{
    // One delta arrives and then nothing, while the polls are dropped. Because some words came,
    // the turn counts as timed out; with none, as in the next test, it counts as offline.
    play(sendMessage(container(), "Stock?"), {{{"type", "delta"}, {"text", "Oak: 12"}}});
    const ChatMessage answer = container().read(activeThreadProvider)->messages.last();
    EXPECT_EQ(answer.body, "Oak: 12");
    EXPECT_EQ(answer.failure, AssistantFailure::timedOut);
    EXPECT_EQ(stored().first().messages.last(), answer);
}

TEST_F(AssistantFlowSilenceTest, SilenceEndsTheTurnAsOfflineAndTheQuestionIsStored)
{
    // With no events play() still waits for the start and the connection, so the silence is met on
    // a channel that works.
    play(sendMessage(container(), "Anyone there?"), {});
    const ChatMessage answer = container().read(activeThreadProvider)->messages.last();
    EXPECT_EQ(answer.failure, AssistantFailure::offline);
    EXPECT_EQ(answer.body, "");
    EXPECT_EQ(stored().first().messages.size(), 2);
}

TEST_F(AssistantFlowTest, ATurnRunningAtSignOutStopsAndLeavesTheNextUsersCardAlone)
{
    // Anna's turn is still thinking when she signs out. Her request for confirmation comes only
    // once Boris has a card of his own; his turns answer on the poll.
    const QJsonArray calls{QJsonObject{{"id", "c1"}, {"tool", "create_order"}}};
    // Shared with the route's handler, which changes it while the test runs.
    auto borisCard = std::make_shared<bool>(false);
    harness.site.on("GET", method + "result", [calls, borisCard](const RecordedRequest &request) {
        const QString turnId = request.queryValue("turn_id").value_or(QString());
        // The first poll for t2 gets Boris's card and sets the flag. From then on a poll for t1
        // would get a card too, which is how a turn of Anna's that kept polling would show itself.
        // A poll for t3 stays empty.
        const bool confirmable = turnId == "t2" || (turnId == "t1" && *borisCard);
        *borisCard = *borisCard || turnId == "t2";
        return FakeReply::message(
            confirmable ? QJsonValue(serverEvent(turnId, "needs_confirmation", {{"calls", calls}}))
                        : QJsonValue());
    });
    // Held and not played, since play() waits for the end of a turn and this one must still be
    // running at sign-out.
    auto annaTurn = sendMessage(container(), "Anna's stock?");
    ASSERT_TRUE(waitUntil([&] { return harness.site.requestsTo(method + "result").size() >= 2; }));
    auto annaDelta = QJsonObject{{"type", "delta"}, {"text", "Oak: "}, {"turn_id", "t1"}};
    ASSERT_TRUE(peer.waitForLine("connection /s1"));
    peer.emitEvent("/s1", "tavrik_ai_chat", {annaDelta});
    // The question and the begun answer. Signing out before the delta was taken in would leave no
    // "Oak: " to find in her store.
    ASSERT_TRUE(waitUntil([&] { return bodies().size() == 2; }));
    awaitTask(harness.controller().signOut());
    // A poll on its way while she signed out may still reach the site (the network layer sends
    // from its own thread): it lands first. Nothing may start after.
    ASSERT_TRUE(waitUntilSettled(harness.site));
    // Requests from this index on were made after the sign-out; the loop further down checks their
    // cookies.
    const qsizetype signedOut = harness.site.requests().size();

    harness.routeSignIn("sid-2", "boris@tavrik.kz");
    awaitTask(harness.controller().signIn(harness.site.url(), "boris@tavrik.kz", "pw"));
    harness.settledSession();
    // The peer pushes nothing for this turn. Its card comes from the poll route above, which knows
    // it as t2.
    awaitTask(sendMessage(container(), "Order 5 chairs"));
    ASSERT_TRUE(container().read(pendingConfirmationProvider));
    const QString borisThread = container().read(activeThreadProvider)->id;
    // A later turn of Boris's, polled for a while: time enough for Anna's to have been asked.
    auto later = sendMessage(container(), "And tables?");
    // Five polls of t3 stand in for a fixed pause: the flag has been set since t2, so a turn of
    // Anna's still polling in that time would have received its card and could have replaced his.
    ASSERT_TRUE(waitUntil([&] {
        const QList<RecordedRequest> polls = harness.site.requestsTo(method + "result");
        return std::count_if(polls.begin(), polls.end(), [](const RecordedRequest &poll) {
                   return poll.queryValue("turn_id") == QStringLiteral("t3");
               }) >= 5;
    }));

    const std::optional<PendingConfirmationRequest> pending =
        container().read(pendingConfirmationProvider);
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->request.turnId, "t2") << "Boris's card is still his";
    EXPECT_EQ(pending->threadId, borisThread);
    for (qsizetype i = signedOut; i < harness.site.requests().size(); ++i) {
        const RecordedRequest &request = harness.site.requests().at(i);
        EXPECT_NE(request.header("Cookie"), QByteArray("sid=sid-1"))
            << "sent for Anna after she signed out: " << request.path.toStdString();
    }
    // Read under Anna's key although Boris is signed in.
    const QList<ChatThread> annas = stored();
    ASSERT_EQ(annas.size(), 1);
    EXPECT_EQ(annas.first().messages.last().body, "Oak: ") << "what it streamed stays hers";
    EXPECT_EQ(annas.first().messages.last().failure, AssistantFailure::stopped);

    // Replaces the poll route so that t3 can finish. Both tasks are then awaited, so that no turn
    // is left running when the test's locals and the fixture go.
    harness.site.on("GET", method + "result", FakeReply::message(serverEvent("t3", "done")));
    awaitTask(std::move(later));
    awaitTask(std::move(annaTurn));
}
