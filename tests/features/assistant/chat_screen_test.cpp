// The chat screen against the fake site: questions go out as chat.send, answers come back over
// the result poll or the real Socket.IO server, and failures show as their fixed texts.
#include "chat_screen_fixture.h"

#include "core/design/controls/icon_button.h"
#include "core/design/screen/app_screen.h"
#include "core/settings/settings_controller.h"
#include "features/assistant/application/assistant_busy.h"
#include "features/assistant/application/threads_controller.h"
#include "features/assistant/presentation/chat_empty_view.h"
#include "features/assistant/presentation/chat_thread_pane.h"
#include "features/assistant/presentation/chat_typing_indicator.h"
#include "features/assistant/presentation/confirmation_card.h"
#include "features/assistant/presentation/rename_conversation_dialog.h"
#include "features/assistant/presentation/scroll_to_end_button.h"
#include "features/assistant/presentation/send_slot.h"

#include "assistant_test_support.h"
#include "support/layout_faults.h"
#include "support/socket_io_peer.h"

#include "core/design/controls/desktop_input.h"
#include "core/design/motion/motion_settings.h"

#include <QApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace tavrik::test::chat_screen_test {

// The common start of the chat calls; tests append "info", "result", "send" or "confirm".
const QString method = QStringLiteral("/api/method/tavrik_ai.tavrik_ai.chat.");

// Adds a signed-in user and a server-side assistant to the fixture. The usual course is
// offerAssistant, then ask, then a reply from the poll or from a SocketIoPeer, then waitForTurnEnd
// and a look at rowTexts. Turn ids are handed out in order of request, so the first question of a
// test is t1, and the events it sends must carry that id.
class ChatScreenTest : public ChatScreenFixture
{
protected:
    void signIn()
    {
        // The stored session and the site's answer name the same user. Both must be in place
        // before the container starts.
        harness.storeSession(SessionCredentials{"anna@tavrik.kz", "sid-1"});
        harness.site.on("GET", "/api/method/frappe.auth.get_logged_user",
                        FakeReply::message("anna@tavrik.kz"));
    }
    // The server offers an assistant on site s1, reached at `endpoint`; turns t1, t2, …
    // A turn waits `connectWait` for the channel before it polls instead: short where nothing
    // listens, and where the real server listens long enough for any machine to connect (the
    // wait ends as soon as it has).
    void offerAssistant(std::function<QUrl()> endpoint,
                        std::chrono::milliseconds connectWait = 300ms)
    {
        signIn();
        // Naming a site is what makes the screen use the server's assistant; tests of the local
        // one answer without it.
        harness.site.on("GET", method + "info", FakeReply::message(QJsonObject{{"site", "s1"}}));
        // A null result means that the turn has no outcome yet, so polling goes on until a test
        // registers something else.
        harness.site.on("GET", method + "result", FakeReply::message(QJsonValue()));
        // Shared by "send" and "confirm": a question followed by an approval gets t1 and then t2.
        // It lives on the heap because the handlers are called after this method has returned.
        auto turns = std::make_shared<int>(0);
        for (const QString &start : {QStringLiteral("send"), QStringLiteral("confirm")}) {
            harness.site.on("POST", method + start, [turns](const RecordedRequest &) {
                return FakeReply::message(
                    QJsonObject{{"turn_id", "t" + QString::number(++*turns)}});
            });
        }
        AssistantChannelOptions channel;
        channel.connectWait = connectWait;
        // The address is asked for when the channel connects, not when the options are built. The
        // two arguments are not needed here.
        channel.endpoint = [endpoint](const QString &, const QString &) { return endpoint(); };
        // No test here lets a turn run out of time: the limits only end a turn that went wrong.
        showScreen({assistantChannelOptionsProvider.overrideWithValue(channel),
                    remoteAssistantTimingsProvider.overrideWithValue({30s, 50ms, 60s})});
        // Comes after showScreen, which starts the container that the session belongs to.
        harness.settledSession();
    }
    // Types into the field and sends with Ctrl+Return, the way a user does, so a disabled or
    // refusing composer is tested along with the rest.
    void ask(const QString &text)
    {
        type(text);
        QTest::keyClick(composer().field(), Qt::Key_Return, Qt::ControlModifier);
    }
    // Counts the requests the site has recorded since the test began, so tests can check that
    // nothing was sent, or nothing sent twice.
    qsizetype sent() const { return harness.site.requestsTo(method + "send").size(); }
    qsizetype confirmed() const { return harness.site.requestsTo(method + "confirm").size(); }
    // A turn runs, in whichever conversation.
    bool busy() { return !container().read(runningTurnsProvider).isEmpty(); }
    bool waitForTurnEnd()
    {
        // The comma expression settles the screen once the turn has ended and still yields true.
        // On a timeout the settle is skipped and the result is false. As it looks at turns in
        // every conversation, it cannot be used while another one is meant to keep running, nor
        // after the window has been deleted, since settle goes through the screen.
        return waitUntil([this] { return !busy(); }, 30000) && (settle(), true);
    }
};

// A port with nothing listening: the channel's connection is refused.
QUrl refusedEndpoint()
{
    // A loopback address, so the refusal comes at once and without a network; the turn then falls
    // back to polling.
    return QUrl(QStringLiteral("http://127.0.0.1:9/s1"));
}

TEST_F(ChatScreenTest, AQuestionGoesOutAndThePolledMarkdownAnswerShows)
{
    harness.site.on("GET", method + "result", FakeReply::message(QJsonValue()));
    offerAssistant(refusedEndpoint);
    // Registered after offerAssistant, so that it takes the place of the null result set there.
    harness.site.on(
        "GET", method + "result",
        FakeReply::message(serverEvent("t1", "done", {{"text", "**Oak**: 12 boards"}})));
    ask("  Oak in stock? ");

    ASSERT_TRUE(waitForTurnEnd());
    const QJsonObject body = harness.site.requestsTo(method + "send").first().json();
    // The spaces typed around the question are trimmed before it goes out: "  Oak in stock? " is
    // sent as "Oak in stock?".
    EXPECT_EQ(body.value("message"), "Oak in stock?");
    // The history already contains the question being asked, so even a first question has one
    // entry.
    EXPECT_EQ(body.value("history").toArray(),
              (QJsonArray{QJsonObject{{"role", "user"}, {"text", "Oak in stock?"}}}));
    // An assistant's row begins with its label on a line of its own, and rowTexts gives the
    // Markdown as written, asterisks included.
    EXPECT_EQ(rowTexts(), (QStringList{"Oak in stock?", "TAVRIK AI\n**Oak**: 12 boards"}));
    EXPECT_EQ(screen->screen()->subtitle(), std::nullopt) << "the server's assistant answers";
    EXPECT_TRUE(composer().field()->isEnabled());
    EXPECT_TRUE(composer().field()->hasFocus()) << "focused again once the turn ended";
    EXPECT_EQ(composer().field()->toPlainText(), "");
}

TEST_F(ChatScreenTest, StreamedDeltasGrowTheAnswerInPlaceAndTheDoneTextReplacesIt)
{
    // The endpoint below refers to this local, which is destroyed before the fixture's harness.
    // The turn therefore has to end inside the test.
    SocketIoPeer peer;
    offerAssistant([&peer] { return peer.url("/s1"); }, 30s);
    ask("Hello?");
    ASSERT_TRUE(waitUntil([this] { return sent() == 1; }));
    // An event emitted before the client has joined the namespace reaches nobody, so the
    // connection is awaited before the first push.
    ASSERT_TRUE(peer.waitForLine("connection /s1"));
    auto push = [&peer](const QString &type, QJsonObject fields) {
        peer.emitEvent("/s1", "tavrik_ai_chat", {serverEvent("t1", type, std::move(fields))});
    };
    push("tool", {{"tool", "inventory.get_stock"}});
    // A tool step comes before any text and changes only the indicator; no answer row exists yet.
    ASSERT_TRUE(waitUntil(
        [this] { return list().typingIndicator()->accessibleName() == "Checking stock…"; }));
    push("delta", {{"text", "Hel"}});
    // The first delta creates the answer: one question and one answer make two messages.
    ASSERT_TRUE(waitUntil([this] { return list().messageCount() == 2; }));
    settle();
    EXPECT_EQ(rowTexts().last(), "TAVRIK AI\nHel");
    EXPECT_EQ(list().rowCount(), 3) << "the typing indicator stays under the growing answer";
    push("delta", {{"text", "lo"}});
    ASSERT_TRUE(waitUntil([this] { return rowTexts().last() == "TAVRIK AI\nHello"; }));
    EXPECT_EQ(list().messageCount(), 2) << "grown in place";
    // Deliberately not the sum of the deltas, which is "Hello". The check below can pass only if
    // the final text takes the place of the streamed one.
    push("done", {{"text", "Hello, Anna"}});
    ASSERT_TRUE(waitForTurnEnd());
    EXPECT_EQ(rowTexts(), (QStringList{"Hello?", "TAVRIK AI\nHello, Anna"}));
    // The indicator's row is gone, leaving the two messages.
    EXPECT_EQ(list().rowCount(), 2);
}

// A reply to chat.send that keeps a turn from starting, and the text the user must see for it. The
// name becomes part of the test's name, where GoogleTest takes only letters, digits and
// underscores.
struct StartFailure
{
    const char *name;
    FakeReply reply;
    QString text;
};

class ChatScreenStartFailureTest : public ChatScreenTest,
                                   public ::testing::WithParamInterface<StartFailure>
{
};

TEST_P(ChatScreenStartFailureTest, ShowsTheFailureTextInPlaceOfAnyBody)
{
    offerAssistant(refusedEndpoint);
    // Replaces the handler that hands out turn ids, so the failure comes from the start of the
    // turn, not from its result.
    harness.site.on("POST", method + "send", GetParam().reply);
    ask("Raise the prices");
    ASSERT_TRUE(waitForTurnEnd());
    EXPECT_EQ(rowTexts(), (QStringList{"Raise the prices", "TAVRIK AI\n" + GetParam().text}));
}

// The three cases take different routes to a text: an error code in the reply's body, a refused
// permission, and a connection that breaks without any reply.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChatScreenStartFailureTest,
    ::testing::Values(
        StartFailure{"NotConfigured",
                     FakeReply::failure(417, "ValidationError")
                         .withMember("ai_error_code", "AI_NOT_CONFIGURED"),
                     "AI is not set up on the server yet. Ask your TAVRIK administrator."},
        StartFailure{"Forbidden", FakeReply::failure(403, "PermissionError"),
                     "You do not have permission for that."},
        StartFailure{"ConnectionDropped", FakeReply::drop(),
                     "Could not reach TAVRIK. Check your connection."}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ChatScreenTest, WithoutAnAssistantTheLocalOneAnswersAnUnrecognisedQuestion)
{
    signIn();
    // A reply without a site: the server offers no assistant, and the local one takes over.
    harness.site.on("GET", method + "info", FakeReply::json(QJsonObject{{"ok", true}}));
    showScreen();
    harness.settledSession();
    // The subtitle appears once the screen has learned that it is in local mode, so the question
    // below is asked in a settled state.
    ASSERT_TRUE(waitUntil([this] { return screen->screen()->subtitle().has_value(); }));
    EXPECT_EQ(screen->screen()->subtitle(), "Local mode · TAVRIK data");

    ask("hello");
    ASSERT_TRUE(waitForTurnEnd());
    EXPECT_EQ(rowTexts(),
              (QStringList{"hello",
                           "TAVRIK AI\nI'm not connected to a language model yet, so I can't "
                           "answer that. I can show you data from TAVRIK:\n\n- Show my deals\n"
                           "- What needs attention?\n- What is overdue?\n- What's in production?"}))
        << "no fallback badge on an unrecognised answer";
    // The local assistant answers without a single chat.send.
    EXPECT_EQ(sent(), 0);
}

TEST_F(ChatScreenTest, ASuggestionIsAskedLocallyWhileAnotherConversationsTurnRuns)
{
    signIn();
    harness.site.on("GET", method + "info", FakeReply::json(QJsonObject{{"ok", true}}));
    showScreen();
    harness.settledSession();
    ASSERT_TRUE(waitUntil([this] { return screen->screen()->subtitle().has_value(); }));
    ChatEmptyView *empty = screen->conversation()->emptyView();
    ASSERT_TRUE(empty->isVisible());
    // Picked by position and then checked by its text, so a change in the order of the suggestions
    // stops the test here instead of asking something else.
    ChatSuggestion *overdue = empty->suggestions().at(2);
    ASSERT_EQ(overdue->text(), "What is overdue?");

    // Puts a running turn into another conversation by hand. Nothing will ever end it, so busy()
    // stays true for the rest of this test, and waitForTurnEnd would run into its limit.
    container()
        .notifier(runningTurnsProvider)
        .set({QStringLiteral("elsewhere"),
              {chatMessage("e", ChatRole::user, "Stock?")},
              QDateTime::currentDateTime(),
              std::nullopt});
    drainEvents();
    EXPECT_TRUE(overdue->isEnabled()) << "only the running conversation is busy";

    overdue->setFocus();
    // The keyboard path: Return on the focused tile asks its question.
    QTest::keyClick(overdue, Qt::Key_Return);
    // Answered in its own conversation; the other one's turn still runs.
    ASSERT_TRUE(waitUntil(
        [this] { return list().messageCount() == 2 && !container().read(assistantBusyProvider); },
        30000));
    settle();
    EXPECT_TRUE(container().notifier(runningTurnsProvider).isRunning(QStringLiteral("elsewhere")));
    // Asking from the empty view has opened a conversation: the question comes first, then an
    // answer that carries the tasks card.
    const auto open = container().read(activeThreadProvider);
    ASSERT_TRUE(open.has_value());
    EXPECT_EQ(open->messages.at(0).body, "What is overdue?");
    EXPECT_EQ(open->messages.at(1).card, ContextCardKind::tasks);
    EXPECT_EQ(sent(), 0);
    EXPECT_FALSE(empty->isVisible());
}

TEST_F(ChatScreenTest, AnAnswerStaysWithItsConversationWhileAnotherIsOpen)
{
    SocketIoPeer peer;
    offerAssistant([&peer] { return peer.url("/s1"); }, 30s);
    ChatMessage earlier = chatMessage("a0", ChatRole::user, "Earlier in A");
    // Both conversations are saved before either is opened, because open finds them by id.
    container()
        .notifier(threadsControllerProvider)
        .save({"A", {earlier}, QDateTime(QDate(2026, 5, 4), QTime(9, 0)), std::nullopt});
    container()
        .notifier(threadsControllerProvider)
        .save({"B",
               {chatMessage("b0", ChatRole::user, "Only B")},
               QDateTime(QDate(2026, 5, 4), QTime(9, 0)),
               std::nullopt});
    container().notifier(threadsControllerProvider).open("A");
    settle();
    // Kept for the last check, which compares the pointer after several switches.
    ChatConversationView *view = screen->conversation();

    ask("Stock?");
    ASSERT_TRUE(waitUntil([this] { return sent() == 1; }));
    ASSERT_TRUE(peer.waitForLine("connection /s1"));
    peer.emitEvent("/s1", "tavrik_ai_chat", {serverEvent("t1", "delta", {{"text", "Oak: "}})});
    // The earlier message, the new question and the beginning of the answer.
    ASSERT_TRUE(waitUntil([this] { return list().messageCount() == 3; }));

    container().notifier(threadsControllerProvider).open("B");
    settle();
    EXPECT_EQ(rowTexts(), QStringList{"Only B"});
    EXPECT_EQ(list().rowCount(), 1) << "no typing indicator under another conversation";
    EXPECT_TRUE(composer().field()->isEnabled()) << "another conversation takes questions";
    // The turn in A must not make B's send button look busy either.
    EXPECT_NE(composer().sendSlot()->face(), SendSlot::Face::busy);

    container().notifier(threadsControllerProvider).open("A");
    settle();
    EXPECT_EQ(rowTexts(), (QStringList{"Earlier in A", "Stock?", "TAVRIK AI\nOak: "}));
    // Back in A, the three messages and the indicator: the partial answer was kept and its turn is
    // still running.
    EXPECT_EQ(list().rowCount(), 4);

    container().notifier(threadsControllerProvider).open("B");
    settle();
    // Both events arrive while B is open and belong to A's turn. The "done" carries no text, so
    // the streamed pieces stand as the answer: "Oak: " and "12" make "Oak: 12".
    peer.emitEvent("/s1", "tavrik_ai_chat", {serverEvent("t1", "delta", {{"text", "12"}})});
    peer.emitEvent("/s1", "tavrik_ai_chat", {serverEvent("t1", "done")});
    ASSERT_TRUE(waitForTurnEnd());
    // B shows nothing of the answer, although it ended while B was on screen.
    EXPECT_EQ(rowTexts(), QStringList{"Only B"});
    container().notifier(threadsControllerProvider).open("A");
    settle();
    EXPECT_EQ(rowTexts(), (QStringList{"Earlier in A", "Stock?", "TAVRIK AI\nOak: 12"}));
    // Switching gives the existing page another conversation and does not build a new one, so
    // pointers to its parts stay valid across a switch.
    EXPECT_EQ(screen->conversation(), view) << "the same page followed the conversations";
}

// How the user stops a turn: the stop button beside the busy dots, or Esc in the composer.
enum class StopBy { button, escape };

// The parameter is the way the user stops the turn; everything before that step is the same for
// both.
class ChatScreenStopTest : public ChatScreenTest, public ::testing::WithParamInterface<StopBy>
{
};

TEST_P(ChatScreenStopTest, AStuckTurnStopsKeepingItsWordsWhileAnotherConversationAsks)
{
    SocketIoPeer peer;
    offerAssistant([&peer] { return peer.url("/s1"); }, 30s);
    ask("Stock?");
    ASSERT_TRUE(waitUntil([this] { return sent() == 1; }));
    ASSERT_TRUE(peer.waitForLine("connection /s1"));
    peer.emitEvent("/s1", "tavrik_ai_chat", {serverEvent("t1", "delta", {{"text", "Oak: 12"}})});
    ASSERT_TRUE(waitUntil([this] { return list().messageCount() == 2; }));
    // The site restarts mid-answer: its result poll never answers again, the channel is silent.
    harness.site.on("GET", method + "result", FakeReply::stall());
    // The id was given when the question opened its conversation. It is the way back to this
    // conversation after the new chat has taken its place.
    const QString stuck = container().read(activeThreadProvider)->id;
    settle();
    // While its own conversation runs, the composer takes no text and offers the stop button
    // instead.
    EXPECT_FALSE(composer().field()->isEnabled());
    EXPECT_TRUE(composer().stopButton()->isVisible());

    // Meanwhile a new chat asks and is answered.
    QTest::mouseClick(screen->pane()->newChatButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(composer().field()->isEnabled());
    EXPECT_FALSE(composer().stopButton()->isVisible());
    // The second request for a turn, so its id is t2.
    ask("Tables?");
    ASSERT_TRUE(waitUntil([this] { return sent() == 2; }));
    peer.emitEvent("/s1", "tavrik_ai_chat", {serverEvent("t2", "done", {{"text", "4 tables"}})});
    // Waits for the open conversation's turn alone. The first turn is still stuck, so waiting
    // until nothing runs would never succeed here.
    ASSERT_TRUE(waitUntil([this] {
        return !container()
                    .notifier(runningTurnsProvider)
                    .isRunning(container().read(activeThreadProvider)->id);
    }));
    settle();
    EXPECT_EQ(rowTexts(), (QStringList{"Tables?", "TAVRIK AI\n4 tables"}));

    container().notifier(threadsControllerProvider).open(stuck);
    settle();
    ASSERT_TRUE(composer().stopButton()->isVisible()) << "still running";
    if (GetParam() == StopBy::button) {
        QTest::mouseClick(composer().stopButton(), Qt::LeftButton);
    } else {
        // The field is disabled while the turn runs and cannot hold the focus, so Esc has to reach
        // the composer itself. The check after it makes sure that the key press below goes there.
        composer().takeFocusUnlessOverlaid();
        ASSERT_EQ(QApplication::focusWidget(), &composer());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
    ASSERT_TRUE(waitForTurnEnd());
    // The streamed words stay, and the note that the answer was stopped follows on a line of its
    // own.
    const QStringList kept{"Stock?", "TAVRIK AI\nOak: 12\nStopped. The answer ends here."};
    EXPECT_EQ(rowTexts(), kept);
    EXPECT_TRUE(composer().field()->isEnabled());
    EXPECT_EQ(list().rowCount(), 2) << "no typing indicator";
    // The stopped conversation is stored first, although the other one was asked later. Its body
    // holds just the streamed words: the stop is kept as the failure value, and the note seen in
    // the row is added when the text is made.
    const ChatThread stored = container().read(threadsControllerProvider).first();
    EXPECT_EQ(stored.id, stuck);
    EXPECT_EQ(stored.messages.last().body, "Oak: 12");
    EXPECT_EQ(stored.messages.last().failure, AssistantFailure::stopped);
    // Answers the polls still held by the stalled reply, now that the turn they belonged to has
    // been stopped.
    harness.site.answerStalled(FakeReply::message(QJsonValue()));
}

// The generator gives the runs readable names in place of an index.
INSTANTIATE_TEST_SUITE_P(Cases, ChatScreenStopTest,
                         ::testing::Values(StopBy::button, StopBy::escape), [](const auto &info) {
                             return std::string(info.param == StopBy::button ? "Button" : "Escape");
                         });

TEST_F(ChatScreenTest, ALanguageChangeRewordsEveryRow)
{
    showScreen();
    // The body is empty, so what the row shows is the failure's text in the current language.
    ChatMessage failed = chatMessage("a", ChatRole::assistant, "");
    failed.failure = AssistantFailure::refused;
    ChatMessage unknown = chatMessage("b", ChatRole::assistant, "");
    // Also without a body: the flag alone stands for the hint with its list of things to ask,
    // which therefore follows the language too.
    unknown.unrecognised = true;
    openThread({chatMessage("q", ChatRole::user, "Delete the order"), failed, unknown});
    // Changed after the rows have been laid out in English, so wording and measurements kept from
    // before would show up below.
    container().notifier(settingsControllerProvider).setLocale(QStringLiteral("ru"));
    settle();
    const QStringList texts = rowTexts();
    EXPECT_EQ(texts.at(1), "TAVRIK AI\nУ вас нет прав на это.");
    EXPECT_TRUE(texts.at(2).contains("- Покажи мои сделки\n- Что требует внимания?"));
    EXPECT_EQ(screen->screen()->subtitle(), "Локальный режим · данные TAVRIK");
    window->grab(); // drawn in the new language without a stale layout
    // The last row has been measured again, so its height belongs to the new text.
    EXPECT_TRUE(list().isMeasured(2));
}

TEST_F(ChatScreenTest, AScreenClosedDuringATurnIsLeftAloneWhenTheTurnEnds)
{
    SocketIoPeer peer;
    offerAssistant([&peer] { return peer.url("/s1"); }, 30s);
    ask("Stock?");
    ASSERT_TRUE(waitUntil([this] { return sent() == 1; }));
    ASSERT_TRUE(peer.waitForLine("connection /s1"));
    // Closes the screen while its turn runs. The pointer is cleared so that TearDown does not
    // delete the window a second time.
    delete window;
    window = nullptr;
    peer.emitEvent("/s1", "tavrik_ai_chat", {serverEvent("t1", "done", {{"text", "12"}})});
    // Not waitForTurnEnd: it settles the list afterwards, and the list has gone with the window.
    ASSERT_TRUE(waitUntil([this] { return !busy(); }));
    // The turn belongs to the container, not to the screen, so the answer is still written into
    // the conversation.
    EXPECT_EQ(container().read(activeThreadProvider)->messages.last().body, "12");
}

// A turn ended by what the user must see whole: the list stands at the end of what the turn
// left, not of what the view held when the turn ended.
struct TurnEnding
{
    const char *name;
    bool polled; // else over the Socket.IO channel
    // The event that ends the turn, pushed over the channel or returned by the poll. It must carry
    // the id t1, as each case asks a single question.
    QJsonObject event;
};

class ChatScreenTurnEndingTest : public ChatScreenTest,
                                 public ::testing::WithParamInterface<TurnEnding>
{
};

TEST_P(ChatScreenTurnEndingTest, ALongConversationStandsAtItsTrueEndAfterTheTurn)
{
    const TurnEnding &ending = GetParam();
    SocketIoPeer peer;
    if (ending.polled)
        offerAssistant(refusedEndpoint);
    else
        offerAssistant([&peer] { return peer.url("/s1"); }, 30s);
    // Thirty short messages, questions and answers in turn, are enough to fill more than the
    // window's height; the check on the scroll bar's maximum below confirms it.
    QList<ChatMessage> earlier;
    for (int i = 0; i < 30; ++i)
        earlier.append(chatMessage("m" + QString::number(i),
                                   i % 2 ? ChatRole::assistant : ChatRole::user,
                                   "Earlier message " + QString::number(i)));
    // Opened before the question is asked, so the question joins this conversation and the list is
    // already long when the turn ends.
    openThread(earlier);
    if (ending.polled)
        harness.site.on("GET", method + "result", FakeReply::message(ending.event));
    ask("What now?");
    if (!ending.polled) {
        ASSERT_TRUE(waitUntil([this] { return sent() == 1; }));
        ASSERT_TRUE(peer.waitForLine("connection /s1"));
        peer.emitEvent("/s1", "tavrik_ai_chat", {ending.event});
    }
    ASSERT_TRUE(waitForTurnEnd());

    const QScrollBar *bar = list().verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "taller than the window";
    // A height that became known only after the list had scrolled would leave the value short of
    // the maximum.
    EXPECT_EQ(bar->value(), bar->maximum());
    // The position where the messages end, less the amount scrolled, is how far down the view the
    // last message reaches. It must not exceed the view's height: with an end at 2000 and a scroll
    // value of 1300, a view 700 high just shows the last line.
    EXPECT_LE(list().rowTop(list().messageCount()) - bar->value(), list().viewport()->height())
        << "the answer shows to its last line";
    if (list().isConfirmationShown()) {
        const ConfirmationCard *card = screen->conversation()->confirmationCard();
        for (const QPushButton *button : {card->approveButton(), card->rejectButton()}) {
            // Maps the button into the view's coordinates. It must lie there completely, as a
            // button cut at the lower edge would still count as visible to Qt. Valid because the
            // card sits inside the list's viewport.
            const QRect shown(button->mapTo(list().viewport(), QPoint(0, 0)), button->size());
            EXPECT_TRUE(list().viewport()->rect().contains(shown)) << button->text().toStdString();
        }
    }
}

// Sixty paragraphs, since Markdown needs the blank line to keep the lines apart. The answer alone
// is taller than the window.
QString longAnswer()
{
    QStringList lines;
    for (int i = 1; i <= 60; ++i)
        lines.append("Line " + QString::number(i) + " of the answer.");
    return lines.join("\n\n");
}

// One answer grows a card below its text, the other arrives in one piece and is taller than the
// view. Both change the list's height at the very moment the turn ends.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChatScreenTurnEndingTest,
    ::testing::Values(
        TurnEnding{"ConfirmationOverTheChannel", false,
                   serverEvent("t1", "needs_confirmation",
                               {{"text", "Shall I create the task?"},
                                {"calls", QJsonArray{QJsonObject{
                                              {"id", "c1"},
                                              {"tool", "tasks.create"},
                                              {"arguments", QJsonObject{{"title", "Call"}}}}}}})},
        TurnEnding{"LongPolledAnswer", true, serverEvent("t1", "done", {{"text", longAnswer()}})}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ChatScreenTest, ADialogOpenWhenTheTurnEndsKeepsTheFocus)
{
    SocketIoPeer peer;
    offerAssistant([&peer] { return peer.url("/s1"); }, 30s);
    ask("Stock?");
    ASSERT_TRUE(waitUntil([this] { return sent() == 1; }));
    ASSERT_TRUE(peer.waitForLine("connection /s1"));
    // The result is kept to the end of the test, which checks that the dialog completes it when it
    // closes.
    auto asking =
        askConversationName(window, "Stock?", *container().read(appLocalizationsProvider));
    auto *dialog = window->findChild<RenameConversationDialog *>();
    ASSERT_TRUE(dialog);
    drainEvents();
    // Confirms the starting point: without it, the check after the turn could not tell a kept
    // focus from one that was never there.
    ASSERT_EQ(window->focusWidget(), dialog->field());

    peer.emitEvent("/s1", "tavrik_ai_chat", {serverEvent("t1", "done", {{"text", "12"}})});
    ASSERT_TRUE(waitForTurnEnd());
    // The end of a turn normally gives the focus back to the composer's field. An open dialog has
    // to be an exception, or typing would go behind it.
    EXPECT_EQ(window->focusWidget(), dialog->field()) << "Enter still answers the dialog";
    QTest::keyClick(dialog->field(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&asking] { return asking.isReady(); }));
}

TEST_F(ChatScreenTest, ASecondSendDuringATurnIsRefusedAndKeepsItsText)
{
    SocketIoPeer peer;
    offerAssistant([&peer] { return peer.url("/s1"); }, 30s);
    ask("Stock?");
    // At once, before the view has rendered the running turn.
    composer().field()->insertPlainText("And prices?");
    QTest::keyClick(composer().field(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(composer().field()->toPlainText(), "And prices?") << "refused, not swallowed";

    ASSERT_TRUE(waitUntil([this] { return sent() == 1; }));
    ASSERT_TRUE(peer.waitForLine("connection /s1"));
    settle();
    // The field is disabled during the turn, and Qt would move the focus on along the tab order if
    // the composer did not take it itself.
    EXPECT_EQ(window->focusWidget(), &composer())
        << "the focus waits in the composer, not on the next button with a ring of its own";
    peer.emitEvent("/s1", "tavrik_ai_chat", {serverEvent("t1", "done", {{"text", "12"}})});
    ASSERT_TRUE(waitForTurnEnd());
    // Only the first question went out; the second was not queued to be sent later.
    EXPECT_EQ(sent(), 1);
    EXPECT_EQ(rowTexts(), (QStringList{"Stock?", "TAVRIK AI\n12"}));
    // The field has the focus again and still holds the refused text, ready to be sent.
    EXPECT_EQ(window->focusWidget(), composer().field());
    EXPECT_EQ(composer().field()->toPlainText(), "And prices?");
}

// The text without its white space: lines wrap where the width says.
QString squeezed(QString text)
{
    // Removes line breaks as well as spaces: "12\nboards" and "12 boards" both become "12boards".
    // Both sides of a comparison have to go through this.
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

// What the message list's rows paint now (not its widgets), run together: what the user reads.
QString paintedRows(ChatMessageList &list)
{
    return squeezed(paintedTexts(*list.viewport()).join(QString()));
}

// Whether every message row on screen has come all the way in.
bool shownRowsEntered(const ChatMessageList &list)
{
    const int top = list.verticalScrollBar()->value();
    const int bottom = top + list.viewport()->height();
    for (int i = 0; i < list.messageCount(); ++i) {
        // A row counts when any part of it is in view. With top 500 and a height of 400, a row
        // from 480 to 520 counts, and one from 900 to 950 does not.
        const bool shown = list.rowTop(i + 1) > top && list.rowTop(i) < bottom;
        // Progress is kept by message id, and 1.0 means the entrance is complete. Rows out of view
        // are not asked about, since their entrance need not have run.
        if (shown && list.entranceProgress(list.row(i).message().id) < 1.0)
            return false;
    }
    return true;
}

// The calls of a needs_confirmation event: a single one, used by the polled and the pushed replies
// alike.
QJsonArray proposedRequest()
{
    return QJsonArray{
        QJsonObject{{"id", "c1"},
                    {"tool", "inventory.create_material_request"},
                    {"arguments", QJsonObject{{"item_code", "DSP-16"}, {"qty", 12}}}}};
}

// Questions asked one after another, as a user does, on the animations' own clock: each answer
// shows in the list before the next question, the outcome of an approval too.
struct PaintedTurns
{
    const char *name;
    bool polled; // else over the Socket.IO channel
    int width;   // 1280: the conversations listed beside the chat
};

class ChatScreenPaintedTurnsTest : public ChatScreenTest,
                                   public ::testing::WithParamInterface<PaintedTurns>
{
protected:
    // The turn's answer over the channel as the server sends it: a tool step, 14 pieces, done.
    void stream(SocketIoPeer &peer, int turn, const QString &text)
    {
        const QString id = "t" + QString::number(turn);
        const auto push = [&peer, &id](const QString &type, QJsonObject fields) {
            peer.emitEvent("/s1", "tavrik_ai_chat", {serverEvent(id, type, std::move(fields))});
        };
        push("tool", {{"tool", "crm.search_deals"}});
        // Rounds up, so the text goes out in fourteen pieces at most: 83 characters give (83 + 13)
        // / 14 = 6 to a piece and 14 pieces, 100 give 8 and 13 pieces. Rounding down would leave a
        // rest for a fifteenth, and make the step 0 for a text shorter than 14, so the loop would
        // not end. An empty text gives 0 too, but then the loop is not entered.
        const qsizetype piece = (text.size() + 13) / 14;
        for (qsizetype at = 0; at < text.size(); at += piece)
            push("delta", {{"text", text.mid(at, piece)}});
        // Carries no text, so what the list shows afterwards is what the pieces added up to.
        push("done", {});
    }
    void expectPainted(const QString &text)
    {
        // Looks at what is really painted, which the rows' texts cannot tell: a row may hold its
        // text and still be transparent or not drawn. Each of the three waits has its own limit,
        // because animations run here.
        EXPECT_TRUE(waitUntil([&] { return paintedRows(list()).contains(squeezed(text)); }, 5000))
            << "not painted: " << text.toStdString()
            << "\n  painted: " << paintedRows(list()).toStdString();
        EXPECT_TRUE(waitUntil([this] { return shownRowsEntered(list()); }, 5000))
            << "a row on screen never came all the way in";
        // Read without scrolling: the answer's last line stands in the view.
        EXPECT_TRUE(waitUntil(
            [this] {
                const int top = list().verticalScrollBar()->value();
                const int end = list().rowTop(list().messageCount());
                // The end of the messages has to lie below the upper edge of the view and not
                // beyond its lower edge.
                return end > top && end <= top + list().viewport()->height();
            },
            5000))
            << "out of view at its end: " << text.toStdString();
    }
};

TEST_P(ChatScreenPaintedTurnsTest, EveryAnswerIsPaintedBeforeTheNextQuestion)
{
    const PaintedTurns &turns = GetParam();
    MotionSettings::instance().setSource([] { return false; }); // the fixture puts it back
    // Has to come before offerAssistant, which shows the screen and reads the language while doing
    // so.
    language = QStringLiteral("ru");
    // Created only for the channel cases. The endpoint refers to this optional, so it must hold
    // its peer before the channel connects.
    std::optional<SocketIoPeer> peer;
    if (turns.polled) {
        offerAssistant(refusedEndpoint);
    } else {
        peer.emplace();
        offerAssistant([&peer] { return peer->url("/s1"); }, 30s);
    }
    // The screen was shown at the fixture's default size, so the case's own width is set now and
    // the events are drained to let the layout follow.
    window->resize(turns.width, 640); // the conversation soon runs past the view
    drainEvents();
    ASSERT_EQ(screen->isWide(), turns.width >= 1024);

    // The number makes each answer different, so an earlier answer still in view cannot pass for
    // the one being awaited.
    const auto answer = [](int turn) {
        return QStringLiteral("Сводка по продажам номер %1: двенадцать заказов на 4 500 000 "
                              "тенге, три из них ждут оплаты.")
            .arg(turn);
    };
    const QString proposal = QStringLiteral("Создать заявку на 12 листов ДСП?");
    const QString outcome =
        QStringLiteral("Заявка MR-0007 создана и отправлена на согласование закупщику.");
    // Turns and questions part ways here. Questions 1 to 3 are turns 1 to 3, the approval is turn
    // 4, and questions 4 and 5 are turns 5 and 6.
    constexpr int confirming = 3; // the question whose answer asks for an approval
    const auto replyTo = [&](int turn) {
        return turn == confirming ? proposal : turn == confirming + 1 ? outcome : answer(turn);
    };
    if (turns.polled) {
        harness.site.on("GET", method + "result", [&](const RecordedRequest &request) {
            const QString id = request.queryValue("turn_id").value_or(QString());
            // Takes the number from the id, "t3" giving 3, so one handler serves the whole run.
            // Turn 4 gets the outcome through replyTo.
            const int turn = id.mid(1).toInt();
            if (turn == confirming)
                return FakeReply::message(serverEvent(
                    id, "needs_confirmation", {{"text", proposal}, {"calls", proposedRequest()}}));
            return FakeReply::message(serverEvent(id, "done", {{"text", replyTo(turn)}}));
        });
    }

    int turn = 0;
    for (int question = 1; question <= 5; ++question) {
        SCOPED_TRACE("question " + std::to_string(question));
        ask(QStringLiteral("Покажи сводку по продажам за сегодня (%1)").arg(question));
        ++turn;
        // Each turn starts with one request, either a send or a confirm. At question 4 that is
        // four sends and one confirm, which matches turn 5. An event pushed before its turn was
        // requested would find nobody waiting for it.
        ASSERT_TRUE(waitUntil([&] { return sent() + confirmed() == turn; }));
        if (peer) {
            // The connection is awaited on the first turn; later ones use it as it stands.
            if (turn == 1)
                ASSERT_TRUE(peer->waitForLine("connection /s1"));
            if (turn == confirming)
                peer->emitEvent("/s1", "tavrik_ai_chat",
                                {serverEvent("t3", "needs_confirmation",
                                             {{"text", proposal}, {"calls", proposedRequest()}})});
            else
                stream(*peer, turn, replyTo(turn));
        }
        ASSERT_TRUE(waitForTurnEnd());
        // Checked before the next question goes out, so an answer that appears only when the
        // following turn redraws the list fails here.
        expectPainted(replyTo(turn));
        if (turn != confirming)
            continue;
        ConfirmationCard *card = screen->conversation()->confirmationCard();
        ASSERT_TRUE(waitUntil([card] { return card->isVisible(); }));
        // A real click, so the card has to be visible and its button within reach, not just
        // present.
        QTest::mouseClick(card->approveButton(), Qt::LeftButton);
        // The approval takes the next turn id, t4, from the same counter as the questions.
        ++turn;
        ASSERT_TRUE(waitUntil([&] { return confirmed() == 1; }));
        if (peer)
            stream(*peer, turn, outcome);
        ASSERT_TRUE(waitUntil([this] { return !busy() && !list().hasPendingFrame(); }, 30000));
        expectPainted(outcome);
    }
}

// Both ways of getting answers, each with and without the list of conversations beside the chat.
INSTANTIATE_TEST_SUITE_P(Cases, ChatScreenPaintedTurnsTest,
                         ::testing::Values(PaintedTurns{"PolledWide", true, 1280},
                                           PaintedTurns{"PolledNarrow", true, 800},
                                           PaintedTurns{"ChannelWide", false, 1280},
                                           PaintedTurns{"ChannelNarrow", false, 800}),
                         [](const auto &info) { return std::string(info.param.name); });

// The card's decisions come between the messages and the composer, as they stand, for Tab and
// Shift+Tab; Enter on "Approve" approves once.
TEST_F(ChatScreenTest, TheConfirmationDecisionsAreReachedInTheirPlaceAndEnterApprovesOnce)
{
    DesktopInput::install(); // Enter presses a focused button, as in the application
    offerAssistant(refusedEndpoint);
    // Serves both turns by id: t1, the question, asks for approval, and t2, started by the
    // approval, is done.
    harness.site.on("GET", method + "result", [](const RecordedRequest &request) {
        const QString id = request.queryValue("turn_id").value_or(QString());
        if (id == "t1")
            return FakeReply::message(serverEvent(
                id, "needs_confirmation", {{"text", "Create it?"}, {"calls", proposedRequest()}}));
        return FakeReply::message(serverEvent(id, "done", {{"text", "Request MR-0007 created."}}));
    });
    ask("Order 12 boards");
    ASSERT_TRUE(waitForTurnEnd());
    ConfirmationCard *card = screen->conversation()->confirmationCard();
    ASSERT_TRUE(card->isVisible());
    QWidget *field = composer().field();
    // Sends the key to the widget that has the focus and returns the one that has it afterwards,
    // so each line below checks one step and starts from where the last one ended.
    const auto tab = [](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
        return QApplication::focusWidget();
    };

    list().setFocus(Qt::TabFocusReason);
    // Forwards from the list: reject, approve, then the composer's field. Shift+Tab must pass the
    // same stops in reverse.
    EXPECT_EQ(tab(Qt::Key_Tab), card->rejectButton());
    EXPECT_EQ(tab(Qt::Key_Tab), card->approveButton());
    EXPECT_EQ(tab(Qt::Key_Tab), field);
    EXPECT_EQ(tab(Qt::Key_Backtab), card->approveButton());
    EXPECT_EQ(tab(Qt::Key_Backtab), card->rejectButton());
    EXPECT_EQ(tab(Qt::Key_Backtab), &list());

    card->approveButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(card->approveButton(), Qt::Key_Return);
    // A second Return at once, sent to whatever has the focus by then, as when the key is pressed
    // twice. It must not approve again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Both conditions are needed: no turn runs before the approval has gone out, so "not busy"
    // alone could hold too early.
    ASSERT_TRUE(waitUntil([this] { return confirmed() >= 1 && !busy(); }));
    settle();
    EXPECT_EQ(rowTexts().last(), "TAVRIK AI\nRequest MR-0007 created.");
    EXPECT_EQ(confirmed(), 1) << "approved once";
    // The button that had the focus goes away with its card, so the focus has to be given a new
    // place.
    EXPECT_EQ(window->focusWidget(), field) << "the keyboard waits in the composer";
}

// "New chat" is for writing: the composer takes the keyboard, also when no conversation was
// open and nothing else changes.
TEST_F(ChatScreenTest, NewChatGivesTheComposerTheKeyboard)
{
    showScreen();
    openThread({chatMessage("q", ChatRole::user, "Stock?"),
                chatMessage("a", ChatRole::assistant, "12 boards")});
    auto *entry = new QPushButton("New chat", window); // the sidebar's entry, say
    window->layout()->addWidget(entry);
    drainEvents();
    // The first round leaves the open conversation. In the second none is open, so the state stays
    // as it was and the request for focus has to arrive all the same.
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        // Moves the focus away from the composer in each round; otherwise the second would pass
        // without anything happening.
        entry->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(window->focusWidget(), entry);
        container().notifier(threadsControllerProvider).startNew();
        EXPECT_TRUE(waitUntil([this] { return window->focusWidget() == composer().field(); }));
    }
}

// A question asked at the end of a long conversation shows whole, and the jump button that
// comes up while the answer grows below stands clear of it.
TEST_F(ChatScreenTest, TheJumpButtonStandsClearOfTheQuestionWhileTheAnswerStreams)
{
    SocketIoPeer peer;
    offerAssistant([&peer] { return peer.url("/s1"); }, 30s);
    window->resize(1280, 700);
    QList<ChatMessage> earlier;
    for (int i = 0; i < 7; ++i)
        earlier.append(chatMessage("m" + QString::number(i),
                                   i % 2 ? ChatRole::assistant : ChatRole::user,
                                   "Earlier message " + QString::number(i)));
    // Few enough messages to leave the conversation near the height of the view, so the question
    // stands close to where the growing answer brings up the button.
    openThread(earlier);
    list().scrollToEnd();
    settle();
    const QString question = "Show today's sales summary";
    ask(question);
    ASSERT_TRUE(waitUntil([this] { return sent() == 1; }));
    ASSERT_TRUE(peer.waitForLine("connection /s1"));
    // Each line ends in a blank one and becomes a paragraph of its own. Thirty of them, numbered 0
    // to 29, are taller than the window.
    for (int i = 0; i < 30; ++i)
        peer.emitEvent(
            "/s1", "tavrik_ai_chat",
            {serverEvent("t1", "delta",
                         {{"text", "Line " + QString::number(i) + " of the answer.\n\n"}})});
    // The deltas arrive one by one, so the last line is awaited before positions are measured.
    ASSERT_TRUE(waitUntil([this] { return rowTexts().last().contains("Line 29"); }));
    settle();
    ScrollToEndButton *jump = screen->conversation()->jumpButton();
    ASSERT_TRUE(jump->isVisible()) << "the answer runs on below";

    QWidget *viewport = list().viewport();
    // The button is not placed in the viewport's coordinates, so its corner goes through global
    // ones to be comparable with the painted text.
    const QRect button(viewport->mapFromGlobal(jump->mapToGlobal(QPoint())), jump->size());
    // Renders the view into a device that records each piece of text with its rectangle. Wrapping
    // may split the question into several pieces, and each one is checked for itself.
    detail::PieceRecordingDevice device(*viewport);
    viewport->render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
    QStringList asked;
    for (const detail::PaintedPiece &piece : device.pieces()) {
        // Keeps the pieces that occur in the question. Text from other rows is dropped unless it
        // happens to be a part of the question.
        if (piece.text.isEmpty() || !question.contains(piece.text.trimmed()))
            continue;
        asked << piece.text;
        EXPECT_TRUE(viewport->rect().contains(piece.rect.toAlignedRect()))
            << "the question shows whole: " << piece.text.toStdString();
        EXPECT_FALSE(piece.rect.intersects(button)) << "covered: " << piece.text.toStdString();
    }
    // The collected pieces must add up to exactly the question. Without this the loop could pass
    // by finding nothing, or with a word missing.
    EXPECT_EQ(squeezed(asked.join(QString())), squeezed(question));
    // Ends the turn while the peer still exists.
    peer.emitEvent("/s1", "tavrik_ai_chat", {serverEvent("t1", "done")});
    ASSERT_TRUE(waitForTurnEnd());
}

} // namespace tavrik::test::chat_screen_test
