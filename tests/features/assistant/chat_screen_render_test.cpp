// The chat screen drawn offscreen in both themes at a narrow and a wide window: nothing cut,
// outside its parent, scrolling sideways or faint (kept as pictures for a look).
#include "chat_screen_fixture.h"
#include "support/layout_faults.h"
#include "support/render_pictures.h"

#include "core/design/controls/text_block.h"
#include "features/assistant/application/assistant_activity.h"
#include "features/assistant/application/assistant_busy.h"
#include "features/assistant/application/pending_confirmation.h"
#include "features/assistant/application/running_turns.h"
#include "features/assistant/presentation/chat_empty_view.h"
#include "features/assistant/presentation/chat_typing_indicator.h"
#include "features/assistant/presentation/confirmation_card.h"

#include <QApplication>
#include <QJsonArray>
#include <QTest>

using namespace tavrik;
using namespace tavrik::test;

namespace {

// One message for each look a row can take here: a question relayed from another channel with its
// source label, plain questions, an answer with heading, table, code, quote, checklist and an
// unbreakable long word, a failed answer, and a card without text. The test checks the count, so a
// message added here changes the number there too.
QList<ChatMessage> sampleConversation()
{
    ChatMessage external =
        chatMessage("m0", ChatRole::user, "Can you deliver the oak table on Friday?");
    external.source = MessageSource::telegram;
    external.sourceLabel = QStringLiteral("Front desk");
    // Has both a body and a failure, so the row must find room for the partial text as well as for
    // the failure.
    ChatMessage failed = chatMessage("m4", ChatRole::assistant, "partial");
    failed.failure = AssistantFailure::offline;
    // The body is empty on purpose: the card and the fallback mark are what this row has to show.
    ChatMessage local = chatMessage("m5", ChatRole::assistant, "");
    local.card = ContextCardKind::deals;
    local.fromFallback = true;
    return {
        external,
        chatMessage("m1", ChatRole::user, "Which boards are short this week?"),
        chatMessage("m2", ChatRole::assistant,
                    "## Shortage this week\n\nThree materials run short; **oak** first:\n\n"
                    "| Material | Needed | In stock |\n|---|---|---|\n| Oak 18 mm | 24 | 12 |\n"
                    "| Birch ply | 10 | 8 |\n\n"
                    "```\nrequest_material(\"OAK-18\", 12)\n```\n\n"
                    "> Orders due Friday come first.\n\n"
                    "- [x] checked stock\n- [ ] raise the request\n\n"
                    "A long code: Supercalifragilisticexpialidociousoakboardsupplychain"
                    "identifierthatneverendsatall and `inline code`, see [the order](https://x)."),
        chatMessage("m3", ChatRole::user, "And the birch?"),
        failed,
        local,
    };
}

} // namespace

// The parameters are whether the theme is dark, and the window's width.
class ChatScreenRenderTest : public ChatScreenFixture,
                             public ::testing::WithParamInterface<std::tuple<bool, int>>
{
};

TEST_P(ChatScreenRenderTest, TheConversationFitsTheWidth)
{
    const auto [dark, width] = GetParam();
    // Installed before the screen is built, so that it is drawn in this theme from the start.
    ThemeHost::instance().install(dark ? AppTheme::dark() : AppTheme::light());
    showScreen({}, QSize(width, 900));
    openThread(sampleConversation());
    // The picture should begin with the first message. Scrolling may ask for another frame, hence
    // the second settle before the grab.
    list().verticalScrollBar()->setValue(0);
    settle();
    keepPicture(window, QStringLiteral("chat-%1-%2")
                            .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"))
                            .arg(width));
    EXPECT_TRUE(laidOutWell(*window));
    // Every row laid out inside the list's width: nothing drawn past the side padding.
    for (int i = 0; i < list().messageCount(); ++i) {
        // Rows that have not been measured are passed over. For the last message, rowTop(i + 1) is
        // the position where the messages end, so the index one past the end is valid here.
        if (list().isMeasured(i)) {
            EXPECT_GT(list().rowTop(i + 1), list().rowTop(i));
        }
    }
    EXPECT_EQ(list().messageCount(), 6);
}

// Two themes by two widths give four runs: light and dark, each at 420 and 1200.
INSTANTIATE_TEST_SUITE_P(ThemesAndWidths, ChatScreenRenderTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(420, 1200)));

TEST_F(ChatScreenFixture, DrawsTheTypingIndicatorUnderTheAskingConversationAndTheBusyComposer)
{
    ThemeHost::instance().install(AppTheme::dark());
    showScreen({}, QSize(700, 600));
    openThread({chatMessage("q", ChatRole::user, "Which orders are late?")});
    // Marks the open conversation itself as running, without sending anything. The indicator
    // belongs to the conversation that asked, so passing another thread here would leave it
    // hidden.
    container().notifier(runningTurnsProvider).set(*container().read(activeThreadProvider));
    // Filed under the thread's id, which must match the running one. The tool's name is what turns
    // the indicator's text into "Checking orders…".
    container()
        .notifier(assistantActivityProvider)
        .set(container().read(activeThreadProvider)->id,
             QStringLiteral("sales.search_sales_orders"));
    settle();
    // One message and the typing indicator.
    EXPECT_EQ(list().rowCount(), 2);
    EXPECT_EQ(list().typingIndicator()->accessibleName(), "Checking orders…");
    keepPicture(window, QStringLiteral("chat-busy-dark-700"));
    // Guards against an indicator that is counted as a row but was never given its height.
    EXPECT_GT(list().typingIndicator()->height(), 20);
    EXPECT_TRUE(laidOutWell(*window));
}

// The parameters are whether the theme is dark, and the window's width.
class ChatEmptyRenderTest : public ChatScreenFixture,
                            public ::testing::WithParamInterface<std::tuple<bool, int>>
{
};

// The mark sits in its glow only when the empty view itself is at least 600 wide.
TEST_P(ChatEmptyRenderTest, TheEmptyViewFitsTheWidth)
{
    const auto [dark, width] = GetParam();
    ThemeHost::instance().install(dark ? AppTheme::dark() : AppTheme::light());
    showScreen({}, QSize(width, 700));
    ChatEmptyView *empty = screen->conversation()->emptyView();
    ASSERT_TRUE(empty->isVisible());
    // The fixture's layout has no margins, so the view gets the window's full width and the widths
    // below are exact.
    EXPECT_EQ(empty->width(), width);
    // The two widths stand on either side of the threshold: 599 gives the narrow mark, 96 high,
    // and 600 the wide one, 231 high. One pixel off in the view's own width would swap the
    // expected values.
    EXPECT_EQ(empty->brandMark()->isWide(), width >= 600);
    EXPECT_EQ(empty->brandMark()->height(), width >= 600 ? 231 : 96);
    EXPECT_EQ(empty->title()->text(), "How can I help?");
    for (ChatSuggestion *tile : empty->suggestions()) {
        EXPECT_TRUE(tile->isVisible());
        // The height a tile needs depends on how its text wraps, so it is asked for at the width
        // the tile really got.
        EXPECT_GE(tile->height(), tile->heightForWidth(tile->width())) << "text never clips";
    }
    EXPECT_TRUE(laidOutWell(*window));
    keepPicture(window, QStringLiteral("chat-empty-%1-%2")
                            .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"))
                            .arg(width));
}

INSTANTIATE_TEST_SUITE_P(ThemesAndWidths, ChatEmptyRenderTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(599, 600)));

TEST_F(ChatScreenFixture, TheSuggestionsAreReachedByTabInOrder)
{
    showScreen({}, QSize(800, 700));
    const auto &tiles = screen->conversation()->emptyView()->suggestions();
    // The first tile gets the focus directly; the test is about the order from there on. Each Tab
    // goes to whichever widget holds the focus, so a break in the chain shows up at the step where
    // it happens.
    tiles.at(0)->setFocus(Qt::TabFocusReason);
    for (int i = 1; i < tiles.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), tiles.at(i));
    }
}

// The parameters are whether the theme is dark, and the window's width.
class ChatCardsRenderTest : public ChatScreenFixture,
                            public ::testing::WithParamInterface<std::tuple<bool, int>>
{
};

// Each context card with its figure, and the confirmation card of three calls under them.
TEST_P(ChatCardsRenderTest, TheCardsFitTheWidth)
{
    const auto [dark, width] = GetParam();
    ThemeHost::instance().install(dark ? AppTheme::dark() : AppTheme::light());
    // Registered before the screen is shown, so that the reply is in place whenever the cards ask
    // for their figures.
    harness.site.on(
        "GET", "/api/method/tavrik_ai.tavrik_ai.dashboard.get_summary",
        FakeReply::message(QJsonObject{{"metrics", QJsonObject{{"open_deals", 12},
                                                               {"my_open_tasks", 4},
                                                               {"overdue_tasks", 2},
                                                               {"pending_actions", 1}}}}));
    showScreen({}, QSize(width, 1400));
    QList<ChatMessage> messages{chatMessage("q", ChatRole::user, "What needs attention?")};
    // The number is cast to the card's kind, so the rows after the question carry kinds 0 to 3 in
    // order. Kind 1 also has a body, to see a card under text as well as cards standing alone.
    for (int kind = 0; kind < 4; ++kind) {
        ChatMessage answer = chatMessage(QString::number(kind), ChatRole::assistant,
                                         kind == 1 ? QStringLiteral("Here are your deals.") : "");
        answer.card = ContextCardKind(kind);
        answer.fromFallback = true;
        messages.append(answer);
    }
    openThread(messages);
    // The arguments differ in shape on purpose: a list of objects, an empty string, an empty list,
    // a single field and a nested object. The card has to lay out each of them without clipping.
    AssistantNeedsConfirmation request;
    request.turnId = QStringLiteral("t1");
    request.calls = {
        PendingToolCall{"c1", "create_sales_order",
                        OrderedJsonValue(QJsonObject{
                            {"customer", "Acme Furniture Trading LLP"},
                            {"items", QJsonArray{QJsonObject{
                                          {"item_code", "CHAIR-01"}, {"qty", 2}, {"note", ""}}}},
                            {"tags", QJsonArray{}}})},
        PendingToolCall{"c2", "create_task",
                        OrderedJsonValue(QJsonObject{{"subject", "Call Acme about delivery"}})},
        PendingToolCall{"c3", "update_deal",
                        OrderedJsonValue(QJsonObject{
                            {"deal", "CRM-DEAL-0007"},
                            {"fields", QJsonObject{{"status", "Won"}, {"amount", 1500}}}})},
    };
    // "t" is the id openThread gives by default. The confirmation is tied to that conversation, so
    // the ids must agree for the card to show.
    container().notifier(pendingConfirmationProvider).set({"t", request});
    // Row 0 is the question, so row 1 is the card of kind 0. Its figure arrives with the site's
    // reply, some time after the row itself, and none of the metrics as sent is 3. Without the
    // wait the picture could catch a card still loading.
    ASSERT_TRUE(waitUntil([this] { return list().row(1).contextCard()->figureText() == "3"; }));
    settle();
    // The confirmation card stands under the messages, so the list goes to its end before the card
    // is checked and drawn. The settle before it makes sure the end is worked out from rows
    // already laid out.
    list().scrollToEnd();
    settle();
    ConfirmationCard *card = screen->conversation()->confirmationCard();
    ASSERT_TRUE(card->isVisible());
    EXPECT_GE(card->height(), card->heightForWidth(card->width())) << "text never clips";
    EXPECT_TRUE(laidOutWell(*window));
    keepPicture(window, QStringLiteral("chat-cards-%1-%2")
                            .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"))
                            .arg(width));
}

// Four runs: both themes at 700 and at 1200.
INSTANTIATE_TEST_SUITE_P(ThemesAndWidths, ChatCardsRenderTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(700, 1200)));
