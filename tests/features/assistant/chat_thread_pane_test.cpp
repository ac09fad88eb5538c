// The conversation pane beside the chat on a large window: when it shows, its tiles and time
// labels, opening, renaming and deleting, and menus that stay open while an answer streams.
#include "core/design/controls/icon_button.h"
#include "core/design/controls/text_block.h"
#include "core/design/overlays/confirm_panel.h"
#include "core/navigation/router.h"
#include "features/assistant/application/threads_controller.h"
#include "features/assistant/data/thread_store.h"
#include "features/assistant/presentation/chat_empty_view.h"
#include "features/assistant/presentation/chat_thread_pane.h"
#include "features/assistant/presentation/conversation_history.h"
#include "features/assistant/presentation/rename_conversation_dialog.h"
#include "features/assistant/presentation/thread_menu.h"

#include "chat_screen_fixture.h"
#include "support/fake_clock.h"
#include "support/layout_faults.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace tavrik::test::chat_thread_pane_test {

// Builds a thread holding one user message, sent at the moment the thread was last updated. With
// an empty question the message is dropped, so the thread has no messages and, without a name, an
// empty title. The message id is derived from the thread id, so threads with different ids never
// share one.
ChatThread threadAt(const QString &id, const QString &question, const QDateTime &updatedAt,
                    std::optional<QString> name = std::nullopt)
{
    ChatMessage message = chatMessage("m-" + id, ChatRole::user, question);
    message.sentAt = updatedAt;
    return {id, question.isEmpty() ? QList<ChatMessage>() : QList<ChatMessage>{message}, updatedAt,
            std::move(name)};
}

// The moment that counts as the present in these tests. The expected tile labels depend on it: a
// thread updated at 09:15 on this date shows its time, one from the day before shows "May 4".
const QDateTime now(QDate(2026, 5, 5), QTime(10, 0));

class ChatPaneTest : public ChatScreenFixture
{
protected:
    // The threads are written to the store before the screen is built, so they are already there
    // when the screen first reads them. The default size is above the 1024 by 600 limit, so the
    // pane shows unless a test asks for a smaller window.
    void showWith(const QList<ChatThread> &stored, QSize size = {1200, 800})
    {
        ThreadStore(preferences, threadsKey).write(stored);
        showScreen({clock.override()}, size);
    }
    // Dereferences the screen's pane, so call it only after showWith has built the screen.
    ChatThreadPane &pane() { return *screen->pane(); }
    // Titles in the order of the pane's tiles, so comparing the list checks the order as well as
    // the texts.
    QStringList titles()
    {
        QStringList list;
        for (ChatThreadTile *tile : pane().tiles())
            list << tile->thread().title();
        return list;
    }
    // The texts of the dialog's labels and text blocks.
    static QString textsOf(QWidget *dialog)
    {
        QStringList texts;
        // findChildren searches the whole subtree and includes hidden widgets, so a text found
        // here exists but need not be visible.
        for (auto *label : dialog->findChildren<QLabel *>())
            texts << label->text();
        for (auto *block : dialog->findChildren<TextBlock *>())
            texts << block->text();
        return texts.join('\n');
    }

    FakeClock clock{now};
};

struct WindowCase
{
    QSize size;
    bool wide;
};

class ChatPaneWidthTest : public ChatPaneTest, public ::testing::WithParamInterface<WindowCase>
{
};

TEST_P(ChatPaneWidthTest, ShowsOnAWindowOfAtLeast1024By600)
{
    const WindowCase c = GetParam();
    showWith({}, c.size);
    EXPECT_EQ(screen->isWide(), c.wide);
    EXPECT_EQ(pane().isVisible(), c.wide);
    // The width is checked only when the pane is shown, as a hidden widget's size says nothing
    // about the layout.
    if (c.wide)
        EXPECT_EQ(pane().width(), 380);
}

// The smallest window that shows the pane, then one pixel too narrow and one pixel too low: both
// limits are inclusive and both must be met.
INSTANTIATE_TEST_SUITE_P(Sizes, ChatPaneWidthTest,
                         ::testing::Values(WindowCase{{1024, 600}, true},
                                           WindowCase{{1023, 600}, false},
                                           WindowCase{{1024, 599}, false}));

TEST_F(ChatPaneTest, FollowsTheWindowAsItIsResized)
{
    // Each step breaks or meets one limit: 900 is too narrow, 1300 by 700 meets both, and 1300 by
    // 500 is wide enough but too low.
    showWith({}, {900, 700});
    EXPECT_FALSE(pane().isVisible());
    window->resize(1300, 700);
    drainEvents();
    EXPECT_TRUE(pane().isVisible());
    window->resize(1300, 500);
    drainEvents();
    EXPECT_FALSE(pane().isVisible());
}

TEST_F(ChatPaneTest, WithoutConversationsSaysSo)
{
    showWith({});
    EXPECT_TRUE(pane().tiles().isEmpty());
    EXPECT_TRUE(textsOf(&pane()).contains("No conversations yet"));
    EXPECT_TRUE(
        textsOf(&pane()).contains("Your conversations with the assistant will appear here."));
    EXPECT_EQ(pane().newChatButton()->text(), "New chat");
}

TEST_F(ChatPaneTest, TilesCarryTheirTimeAndTheOpenOneIsMarked)
{
    // One thread from the present day, one from the day before and one from the previous year,
    // stored newest first. The year appears in a label only when it differs from the current one,
    // as in "Dec 30, 2025".
    showWith({threadAt("a", "Stock?", QDateTime(QDate(2026, 5, 5), QTime(9, 15))),
              threadAt("b", "Yesterday's orders", QDateTime(QDate(2026, 5, 4), QTime(18, 0))),
              threadAt("c", "Last year", QDateTime(QDate(2025, 12, 30), QTime(8, 0)))});
    EXPECT_EQ(titles(), (QStringList{"Stock?", "Yesterday's orders", "Last year"}));
    EXPECT_EQ(pane().tile("a")->timeLabel(), "09:15");
    EXPECT_EQ(pane().tile("b")->timeLabel(), "May 4");
    EXPECT_EQ(pane().tile("c")->timeLabel(), "Dec 30, 2025");
    const QString text = textsOf(&pane());
    EXPECT_TRUE(text.contains("Today") && text.contains("Yesterday") && text.contains("Earlier"));

    // Enter on a focused tile opens it; the tile is then marked and the others are not.
    pane().tile("b")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(pane().tile("b"), Qt::Key_Return);
    drainEvents();
    // Stops the test here if no thread is active, since the next line dereferences the optional.
    ASSERT_TRUE(container().read(activeThreadProvider).has_value());
    EXPECT_EQ(container().read(activeThreadProvider)->id, "b");
    EXPECT_TRUE(pane().tile("b")->isOpen());
    EXPECT_FALSE(pane().tile("a")->isOpen());
    EXPECT_EQ(list().messageCount(), 1);

    // Starting a new chat leaves no active thread at all, so no tile stays marked and the
    // conversation falls back to its empty view.
    QTest::mouseClick(pane().newChatButton(), Qt::LeftButton);
    drainEvents();
    EXPECT_FALSE(container().read(activeThreadProvider).has_value());
    EXPECT_FALSE(pane().tile("b")->isOpen());
    EXPECT_TRUE(screen->conversation()->emptyView()->isVisible());
}

TEST_F(ChatPaneTest, OpeningALongConversationShowsItsEnd)
{
    ChatThread longOne =
        threadAt("long", "First question", QDateTime(QDate(2026, 5, 5), QTime(9, 0)));
    // Adds 40 messages after the question, 41 in all. Even numbers come from the assistant and odd
    // ones from the user, so the roles alternate from the opening question on.
    for (int i = 0; i < 40; ++i)
        longOne.messages.append(chatMessage(QString("m%1").arg(i),
                                            i % 2 ? ChatRole::user : ChatRole::assistant,
                                            QString("Line %1 of a long talk").arg(i)));
    showWith({longOne, threadAt("b", "Orders?", QDateTime(QDate(2026, 5, 5), QTime(8, 0)))});
    QTest::mouseClick(pane().tile("long"), Qt::LeftButton);
    settle();
    QScrollBar *bar = list().verticalScrollBar();
    // Without this check, a list too short to scroll would pass the next one, with both value and
    // maximum at 0.
    ASSERT_GT(bar->maximum(), 0);
    // The position is polled for up to two seconds, because the list may reach its end some time
    // after the conversation opens.
    EXPECT_TRUE(waitUntil([&] { return bar->value() == bar->maximum(); }, 2000))
        << bar->value() << " of " << bar->maximum();
}

TEST_F(ChatPaneTest, TabReachesTilesAndTheirMenusAndARightClickOpensTheMenu)
{
    showWith({threadAt("a", "Stock?", QDateTime(QDate(2026, 5, 5), QTime(9, 15))),
              threadAt("b", "Orders?", QDateTime(QDate(2026, 5, 5), QTime(8, 0)))});
    // Focus starts on the button just before the first tile, so the first Tab must land on tile
    // "a".
    pane().newChatButton()->setFocus(Qt::TabFocusReason);
    const QList<QWidget *> order{pane().tile("a"), pane().tile("a")->menuButton(), pane().tile("b"),
                                 pane().tile("b")->menuButton()};
    for (QWidget *next : order) {
        // The key goes to whichever widget has focus now, so each step continues from where the
        // last one ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next)
            << QApplication::focusWidget()->metaObject()->className() << " "
            << QApplication::focusWidget()->objectName().toStdString();
    }

    ChatThreadTile *tile = pane().tile("b");
    bool shown = false;
    // Scheduled before the event is sent, because the menu runs its own event loop: sendEvent
    // returns only once the menu closes. The timer fires inside that loop, records that the menu
    // is visible and closes it, which is why the result can be checked directly afterwards.
    QTimer::singleShot(50, tile, [&] {
        shown = tile->menu()->isVisible();
        tile->menu()->close();
    });
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 10),
                            tile->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(tile, &click);
    EXPECT_TRUE(shown);
}

TEST_F(ChatPaneTest, ALongTitleIsCutToOneLine)
{
    // Three repeats of a 56-character phrase give 168 characters ending in a space. The tooltip is
    // therefore compared with the trimmed text.
    const QString longTitle =
        QString("Which oak boards are short for the orders due this week ").repeated(3);
    showWith({threadAt("a", longTitle, QDateTime(QDate(2026, 5, 5), QTime(9, 15)))});
    ChatThreadTile *tile = pane().tile("a");
    // The cut title ends in the single ellipsis character, not three dots.
    EXPECT_TRUE(tile->shownTitle().endsWith(QChar(0x2026)));
    EXPECT_LT(tile->shownTitle().size(), longTitle.size());
    EXPECT_EQ(tile->menuButton()->toolTip(), longTitle.trimmed());
}

TEST_F(ChatPaneTest, DeletingAnUntitledConversationAsksAndOnlyYesDeletes)
{
    // No question and no name give an empty title, so the dialog below shows an empty pair of
    // quotation marks.
    showWith({threadAt("u", "", QDateTime(QDate(2026, 5, 5), QTime(9, 0)))});
    ChatThreadTile *tile = pane().tile("u");
    ASSERT_NE(tile, nullptr);
    // Two ways to decline, first the cancel button and then Escape. After each the conversation
    // must still be stored.
    for (const bool escape : {false, true}) {
        tile->menu()->deleteAction()->trigger();
        ASSERT_TRUE(waitUntil([&] { return window->findChild<ConfirmPanel *>() != nullptr; }));
        auto *dialog = window->findChild<ConfirmPanel *>();
        EXPECT_TRUE(textsOf(dialog).contains(QStringLiteral("“” will be removed from this device")))
            << textsOf(dialog).toStdString();
        if (escape)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        // The old dialog must be gone before the next round, or findChild could return it in place
        // of the new one.
        ASSERT_TRUE(waitUntil([&] { return window->findChild<ConfirmPanel *>() == nullptr; }));
        drainEvents();
        EXPECT_EQ(container().read(threadsControllerProvider).size(), 1);
    }
    tile->menu()->deleteAction()->trigger();
    ASSERT_TRUE(waitUntil([&] { return window->findChild<ConfirmPanel *>() != nullptr; }));
    QTest::mouseClick(window->findChild<ConfirmPanel *>()->confirmButton(), Qt::LeftButton);
    // The controller's list empties first. Events are then drained so that the pane can redraw
    // before its tiles are checked.
    ASSERT_TRUE(waitUntil([&] { return container().read(threadsControllerProvider).isEmpty(); }));
    drainEvents();
    EXPECT_TRUE(pane().tiles().isEmpty());
}

TEST_F(ChatPaneTest, RenamingToSpacesClearsTheNameAndCancelKeepsIt)
{
    showWith({threadAt("a", "Stock?", QDateTime(QDate(2026, 5, 5), QTime(9, 15)), "Plan")});
    EXPECT_EQ(titles(), QStringList{"Plan"});
    // Opens the dialog from the first tile, looked up afresh on each call because a renamed list
    // may have new tiles. Returns null if no dialog appears in time, so callers check the result
    // first.
    auto rename = [&]() -> RenameConversationDialog * {
        pane().tiles().at(0)->menu()->renameAction()->trigger();
        waitUntil([&] { return window->findChild<RenameConversationDialog *>() != nullptr; });
        return window->findChild<RenameConversationDialog *>();
    };
    RenameConversationDialog *dialog = rename();
    ASSERT_NE(dialog, nullptr);
    // The current name is preselected, so typing replaces it.
    EXPECT_EQ(dialog->field()->selectedText(), "Plan");
    dialog->field()->setText("Other");
    QTest::keyClick(dialog->field(), Qt::Key_Escape);
    ASSERT_TRUE(
        waitUntil([&] { return window->findChild<RenameConversationDialog *>() == nullptr; }));
    drainEvents();
    EXPECT_EQ(titles(), QStringList{"Plan"});

    dialog = rename();
    ASSERT_NE(dialog, nullptr);
    // A name of spaces only counts as no name, so the title goes from "Plan" back to the first
    // question, "Stock?".
    dialog->field()->setText("   ");
    QTest::keyClick(dialog->field(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return titles() == QStringList{"Stock?"}; }));
}

// The chat left for another page (hidden in its page stack) while a turn starts and ends in it:
// the pane draws nothing for the list saved meanwhile, and shows it once the chat shows again.
TEST_F(ChatPaneTest, APaneHiddenWithTheChatDrawsItsConversationsWhenItShowsAgain)
{
    showWith({threadAt("a", "Stock?", QDateTime(QDate(2026, 5, 5), QTime(9, 15)))});
    ASSERT_EQ(titles(), QStringList{"Stock?"});
    const int builds = pane().builds();

    screen->hide();
    // Updated at 09:30, later than the 09:15 of "a", so the new thread is expected first once the
    // pane draws again.
    container()
        .notifier(threadsControllerProvider)
        .save(threadAt("b", "Orders?", QDateTime(QDate(2026, 5, 5), QTime(9, 30))));
    // Its drawing is asked for as the list changes: posted before this.
    bool passed = false;
    // Qt delivers posted events of equal priority in order, so once this call has run, a redraw
    // posted by the save has had its turn. That makes the unchanged count below meaningful,
    // without waiting a fixed time.
    QMetaObject::invokeMethod(
        qApp, [&passed] { passed = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(waitUntil([&] { return passed; }));
    EXPECT_EQ(pane().builds(), builds) << "nothing is drawn while hidden";

    screen->show();
    // Checked without draining events: the pane catches up while it is being shown, and with a
    // single build.
    EXPECT_EQ(pane().builds(), builds + 1);
    EXPECT_EQ(titles(), (QStringList{"Orders?", "Stock?"}));
}

// A menu opened while an answer streams stays open: the open conversation changes with every
// piece, but neither the pane nor the sidebar's history rebuilds its tiles for that.
TEST_F(ChatPaneTest, AMenuStaysOpenWhileAnAnswerStreams)
{
    showWith({threadAt("a", "Stock?", QDateTime(QDate(2026, 5, 5), QTime(9, 15))),
              threadAt("b", "Orders?", QDateTime(QDate(2026, 5, 5), QTime(8, 0)))});
    Router router(RouteTable::application(), Router::Redirect{}, QStringLiteral("/chat"));
    QWidget sidebar;
    // The layout and history belong to the sidebar, which is declared after the router and so
    // destroyed before it. The history never outlives the router it was given.
    auto *history = new ConversationHistory(container(), router, {}, &sidebar);
    (new QVBoxLayout(&sidebar))->addWidget(history);
    sidebar.resize(300, 600);
    sidebar.show();
    // Thread "a" is the one that receives the answer, while the pane's menu belongs to "b".
    container().notifier(threadsControllerProvider).open("a");
    drainEvents();
    // Taken after opening has settled, so a build caused by opening the thread is not counted
    // against the streaming.
    const int builds = pane().builds();

    // A QPointer becomes null when its object is deleted. If a rebuild destroyed the tile and its
    // menu, the checks would fail cleanly instead of reading a dangling pointer.
    QPointer<ThreadMenu> paneMenu = pane().tile("b")->menu();
    QPointer<ThreadMenu> sidebarMenu = history->findChild<ThreadMenu *>();
    ASSERT_TRUE(paneMenu && sidebarMenu);
    // popup returns at once, so the loop can go on streaming while the menu is open.
    paneMenu->popup(pane().tile("b")->mapToGlobal(QPoint(10, 10)));
    ChatMessage answer = chatMessage("answer", ChatRole::assistant, "");
    // The same message is replaced 200 times, growing by five characters each time to 1000 in all.
    // The pane's menu is open for pieces 0 to 99 and the sidebar's for 100 to 199.
    for (int i = 0; i < 200; ++i) {
        answer.body += QStringLiteral("word ");
        container().notifier(activeThreadProvider).replaceMessage(answer);
        if (i == 100) {
            paneMenu->hide();
            sidebarMenu->popup(history->mapToGlobal(QPoint(10, 10)));
        }
        // Drained after every piece, so that a rebuild queued by it would run before the menu is
        // checked.
        drainEvents();
        if (i < 100)
            ASSERT_TRUE(paneMenu && paneMenu->isVisible()) << "delta " << i;
        else
            ASSERT_TRUE(sidebarMenu && sidebarMenu->isVisible()) << "delta " << i;
    }
    EXPECT_EQ(pane().builds(), builds);
    sidebarMenu->hide();
}

class ChatPaneRenderTest : public ChatPaneTest,
                           public ::testing::WithParamInterface<std::tuple<bool, int>>
{
};

// The pane of threads beside the conversation in both themes at two wide widths: the
// conversation takes the rest of the width, and nothing is cut, outside its parent, scrolling
// sideways or faint.
TEST_P(ChatPaneRenderTest, ThePaneFitsBesideTheConversation)
{
    const auto [dark, width] = GetParam();
    // The theme is installed before the screen is built, so the widgets are created with it.
    ThemeHost::instance().install(dark ? AppTheme::dark() : AppTheme::light());
    showWith(
        {threadAt("a", "Which oak boards are short for the orders due this week and the next one?",
                  QDateTime(QDate(2026, 5, 5), QTime(9, 15))),
         threadAt("b", "Orders?", QDateTime(QDate(2026, 5, 4), QTime(8, 0))),
         threadAt("c", "Last year", QDateTime(QDate(2025, 12, 30), QTime(8, 0)))},
        {width, 800});
    container().notifier(threadsControllerProvider).open("a");
    settle();
    EXPECT_TRUE(pane().isVisible());
    // The pane takes 380 pixels and one more lies outside the conversation, which leaves it 643 at
    // a width of 1024 and 1059 at 1440.
    EXPECT_EQ(screen->conversation()->width(), width - 381);
    // The open tile's fill blends in before the picture is kept.
    test::expectLaidOut(*window, QStringLiteral("chat-pane-%1-%2")
                                     .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"))
                                     .arg(width));
}

// Two themes by two widths make four cases; 1024 is the narrowest window that still shows the
// pane.
INSTANTIATE_TEST_SUITE_P(ThemesAndWidths, ChatPaneRenderTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(1024, 1440)));

} // namespace tavrik::test::chat_thread_pane_test
