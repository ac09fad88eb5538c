// The chat screen against the fake site: questions go out as chat.send, answers come back over
// the result poll or the real Socket.IO server, and failures show as their fixed texts.
#include "chat_screen_fixture.h"

#include "core/design/screen/app_screen.h"
#include "core/settings/settings_controller.h"
#include "features/assistant/application/assistant_busy.h"
#include "features/assistant/application/threads_controller.h"
#include "features/assistant/presentation/chat_empty_view.h"
#include "features/assistant/presentation/chat_typing_indicator.h"
#include "features/assistant/presentation/confirmation_card.h"
#include "features/assistant/presentation/rename_conversation_dialog.h"
#include "features/assistant/presentation/send_slot.h"

#include "assistant_test_support.h"
#include "support/socket_io_peer.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace tavrik::test::chat_screen_test {

const QString method = QStringLiteral("/api/method/tavrik_ai.tavrik_ai.chat.");

class ChatScreenTest : public ChatScreenFixture
{
protected:
    void signIn()
    {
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
        harness.site.on("GET", method + "info", FakeReply::message(QJsonObject{{"site", "s1"}}));
        harness.site.on("GET", method + "result", FakeReply::message(QJsonValue()));
        auto turns = std::make_shared<int>(0);
        harness.site.on("POST", method + "send", [turns](const RecordedRequest &) {
            return FakeReply::message(QJsonObject{{"turn_id", "t" + QString::number(++*turns)}});
        });
        AssistantChannelOptions channel;
        channel.connectWait = connectWait;
        channel.endpoint = [endpoint](const QString &, const QString &) { return endpoint(); };
        // No test here lets a turn run out of time: the limits only end a turn that went wrong.
        showScreen({assistantChannelOptionsProvider.overrideWithValue(channel),
                    remoteAssistantTimingsProvider.overrideWithValue({30s, 50ms, 60s})});
        harness.settledSession();
    }
    void ask(const QString &text)
    {
        type(text);
        QTest::keyClick(composer().field(), Qt::Key_Return, Qt::ControlModifier);
    }
    qsizetype sent() const { return harness.site.requestsTo(method + "send").size(); }
    bool busy() { return container().read(assistantBusyProvider); }
    bool waitForTurnEnd()
    {
        return waitUntil([this] { return !busy(); }, 30000) && (settle(), true);
    }
};

// A port with nothing listening: the channel's connection is refused.
QUrl refusedEndpoint()
{
    return QUrl(QStringLiteral("http://127.0.0.1:9/s1"));
}

TEST_F(ChatScreenTest, AQuestionGoesOutAndThePolledMarkdownAnswerShows)
{
    harness.site.on("GET", method + "result", FakeReply::message(QJsonValue()));
    offerAssistant(refusedEndpoint);
    harness.site.on(
        "GET", method + "result",
        FakeReply::message(serverEvent("t1", "done", {{"text", "**Oak**: 12 boards"}})));
    ask("  Oak in stock? ");

    ASSERT_TRUE(waitForTurnEnd());
    const QJsonObject body = harness.site.requestsTo(method + "send").first().json();
    EXPECT_EQ(body.value("message"), "Oak in stock?");
    EXPECT_EQ(body.value("history").toArray(),
              (QJsonArray{QJsonObject{{"role", "user"}, {"text", "Oak in stock?"}}}));
    EXPECT_EQ(rowTexts(), (QStringList{"Oak in stock?", "TAVRIK AI\n**Oak**: 12 boards"}));
    EXPECT_EQ(screen->screen()->subtitle(), std::nullopt) << "the server's assistant answers";
    EXPECT_TRUE(composer().field()->isEnabled());
    EXPECT_TRUE(composer().field()->hasFocus()) << "focused again once the turn ended";
    EXPECT_EQ(composer().field()->toPlainText(), "");
}

TEST_F(ChatScreenTest, StreamedDeltasGrowTheAnswerInPlaceAndTheDoneTextReplacesIt)
{
    SocketIoPeer peer;
    offerAssistant([&peer] { return peer.url("/s1"); }, 30s);
    ask("Hello?");
    ASSERT_TRUE(waitUntil([this] { return sent() == 1; }));
    ASSERT_TRUE(peer.waitForLine("connection /s1"));
    auto push = [&peer](const QString &type, QJsonObject fields) {
        peer.emitEvent("/s1", "tavrik_ai_chat", {serverEvent("t1", type, std::move(fields))});
    };
    push("tool", {{"tool", "inventory.get_stock"}});
    ASSERT_TRUE(waitUntil(
        [this] { return list().typingIndicator()->accessibleName() == "Checking stock…"; }));
    push("delta", {{"text", "Hel"}});
    ASSERT_TRUE(waitUntil([this] { return list().messageCount() == 2; }));
    settle();
    EXPECT_EQ(rowTexts().last(), "TAVRIK AI\nHel");
    EXPECT_EQ(list().rowCount(), 3) << "the typing indicator stays under the growing answer";
    push("delta", {{"text", "lo"}});
    ASSERT_TRUE(waitUntil([this] { return rowTexts().last() == "TAVRIK AI\nHello"; }));
    EXPECT_EQ(list().messageCount(), 2) << "grown in place";
    push("done", {{"text", "Hello, Anna"}});
    ASSERT_TRUE(waitForTurnEnd());
    EXPECT_EQ(rowTexts(), (QStringList{"Hello?", "TAVRIK AI\nHello, Anna"}));
    EXPECT_EQ(list().rowCount(), 2);
}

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
    harness.site.on("POST", method + "send", GetParam().reply);
    ask("Raise the prices");
    ASSERT_TRUE(waitForTurnEnd());
    EXPECT_EQ(rowTexts(), (QStringList{"Raise the prices", "TAVRIK AI\n" + GetParam().text}));
}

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
    harness.site.on("GET", method + "info", FakeReply::json(QJsonObject{{"ok", true}}));
    showScreen();
    harness.settledSession();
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
    EXPECT_EQ(sent(), 0);
}

TEST_F(ChatScreenTest, ASuggestionIsAskedLocallyAndNothingWhileBusy)
{
    signIn();
    harness.site.on("GET", method + "info", FakeReply::json(QJsonObject{{"ok", true}}));
    showScreen();
    harness.settledSession();
    ASSERT_TRUE(waitUntil([this] { return screen->screen()->subtitle().has_value(); }));
    ChatEmptyView *empty = screen->conversation()->emptyView();
    ASSERT_TRUE(empty->isVisible());
    ChatSuggestion *overdue = empty->suggestions().at(2);
    ASSERT_EQ(overdue->text(), "What is overdue?");

    container().notifier(assistantBusyProvider).start();
    drainEvents();
    QTest::mouseClick(overdue, Qt::LeftButton);
    QTest::keyClick(overdue, Qt::Key_Return);
    drainEvents();
    EXPECT_FALSE(container().read(activeThreadProvider).has_value()) << "busy: nothing is asked";
    container().notifier(assistantBusyProvider).finish();
    drainEvents();

    overdue->setFocus();
    QTest::keyClick(overdue, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return list().messageCount() == 2 && !busy(); }, 30000));
    settle();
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
    ChatConversationView *view = screen->conversation();

    ask("Stock?");
    ASSERT_TRUE(waitUntil([this] { return sent() == 1; }));
    ASSERT_TRUE(peer.waitForLine("connection /s1"));
    peer.emitEvent("/s1", "tavrik_ai_chat", {serverEvent("t1", "delta", {{"text", "Oak: "}})});
    ASSERT_TRUE(waitUntil([this] { return list().messageCount() == 3; }));

    container().notifier(threadsControllerProvider).open("B");
    settle();
    EXPECT_EQ(rowTexts(), QStringList{"Only B"});
    EXPECT_EQ(list().rowCount(), 1) << "no typing indicator under another conversation";
    EXPECT_EQ(composer().sendSlot()->face(), SendSlot::Face::busy);

    container().notifier(threadsControllerProvider).open("A");
    settle();
    EXPECT_EQ(rowTexts(), (QStringList{"Earlier in A", "Stock?", "TAVRIK AI\nOak: "}));
    EXPECT_EQ(list().rowCount(), 4);

    container().notifier(threadsControllerProvider).open("B");
    settle();
    peer.emitEvent("/s1", "tavrik_ai_chat", {serverEvent("t1", "delta", {{"text", "12"}})});
    peer.emitEvent("/s1", "tavrik_ai_chat", {serverEvent("t1", "done")});
    ASSERT_TRUE(waitForTurnEnd());
    EXPECT_EQ(rowTexts(), QStringList{"Only B"});
    container().notifier(threadsControllerProvider).open("A");
    settle();
    EXPECT_EQ(rowTexts(), (QStringList{"Earlier in A", "Stock?", "TAVRIK AI\nOak: 12"}));
    EXPECT_EQ(screen->conversation(), view) << "the same page followed the conversations";
}

TEST_F(ChatScreenTest, ALanguageChangeRewordsEveryRow)
{
    showScreen();
    ChatMessage failed = chatMessage("a", ChatRole::assistant, "");
    failed.failure = AssistantFailure::refused;
    ChatMessage unknown = chatMessage("b", ChatRole::assistant, "");
    unknown.unrecognised = true;
    openThread({chatMessage("q", ChatRole::user, "Delete the order"), failed, unknown});
    container().notifier(settingsControllerProvider).setLocale(QStringLiteral("ru"));
    settle();
    const QStringList texts = rowTexts();
    EXPECT_EQ(texts.at(1), "TAVRIK AI\nУ вас нет прав на это.");
    EXPECT_TRUE(texts.at(2).contains("- Покажи мои сделки\n- Что требует внимания?"));
    EXPECT_EQ(screen->screen()->subtitle(), "Локальный режим · данные TAVRIK");
    window->grab(); // drawn in the new language without a stale layout
    EXPECT_TRUE(list().isMeasured(2));
}

TEST_F(ChatScreenTest, AScreenClosedDuringATurnIsLeftAloneWhenTheTurnEnds)
{
    SocketIoPeer peer;
    offerAssistant([&peer] { return peer.url("/s1"); }, 30s);
    ask("Stock?");
    ASSERT_TRUE(waitUntil([this] { return sent() == 1; }));
    ASSERT_TRUE(peer.waitForLine("connection /s1"));
    delete window;
    window = nullptr;
    peer.emitEvent("/s1", "tavrik_ai_chat", {serverEvent("t1", "done", {{"text", "12"}})});
    ASSERT_TRUE(waitUntil([this] { return !busy(); }));
    EXPECT_EQ(container().read(activeThreadProvider)->messages.last().body, "12");
}

// A turn ended by what the user must see whole: the list stands at the end of what the turn
// left, not of what the view held when the turn ended.
struct TurnEnding
{
    const char *name;
    bool polled; // else over the Socket.IO channel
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
    QList<ChatMessage> earlier;
    for (int i = 0; i < 30; ++i)
        earlier.append(chatMessage("m" + QString::number(i),
                                   i % 2 ? ChatRole::assistant : ChatRole::user,
                                   "Earlier message " + QString::number(i)));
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
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_LE(list().rowTop(list().messageCount()) - bar->value(), list().viewport()->height())
        << "the answer shows to its last line";
    if (list().isConfirmationShown()) {
        const ConfirmationCard *card = screen->conversation()->confirmationCard();
        for (const QPushButton *button : {card->approveButton(), card->rejectButton()}) {
            const QRect shown(button->mapTo(list().viewport(), QPoint(0, 0)), button->size());
            EXPECT_TRUE(list().viewport()->rect().contains(shown)) << button->text().toStdString();
        }
    }
}

QString longAnswer()
{
    QStringList lines;
    for (int i = 1; i <= 60; ++i)
        lines.append("Line " + QString::number(i) + " of the answer.");
    return lines.join("\n\n");
}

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
    auto asking =
        askConversationName(window, "Stock?", *container().read(appLocalizationsProvider));
    auto *dialog = window->findChild<RenameConversationDialog *>();
    ASSERT_TRUE(dialog);
    drainEvents();
    ASSERT_EQ(window->focusWidget(), dialog->field());

    peer.emitEvent("/s1", "tavrik_ai_chat", {serverEvent("t1", "done", {{"text", "12"}})});
    ASSERT_TRUE(waitForTurnEnd());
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
    EXPECT_EQ(window->focusWidget(), &composer())
        << "the focus waits in the composer, not on the next button with a ring of its own";
    peer.emitEvent("/s1", "tavrik_ai_chat", {serverEvent("t1", "done", {{"text", "12"}})});
    ASSERT_TRUE(waitForTurnEnd());
    EXPECT_EQ(sent(), 1);
    EXPECT_EQ(rowTexts(), (QStringList{"Stock?", "TAVRIK AI\n12"}));
    EXPECT_EQ(window->focusWidget(), composer().field());
    EXPECT_EQ(composer().field()->toPlainText(), "And prices?");
}

} // namespace tavrik::test::chat_screen_test
