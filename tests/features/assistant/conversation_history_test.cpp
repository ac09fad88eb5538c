/*
 * Drives the conversation history as a user would: threads are written to preferences held in
 * memory, a container and router are built over them, and the widgets are then clicked or read
 * back. Actions are checked both on screen and in the container's providers, so a widget that
 * changes without its data fails too. The clock stands at 5 May 2026, 10:00, and the threads'
 * dates are to be read against it. Changes may reach the widgets through the event loop, so tests
 * drain events or wait before they look.
 */
#include "core/design/controls/text_block.h"
#include "core/design/overlays/confirm_panel.h"
#include "core/design/theme/app_fonts.h"
#include "core/design/theme/theme_host.h"
#include "core/navigation/app_sidebar.h"
#include "core/navigation/router.h"
#include "core/navigation/sidebar_tile.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "features/assistant/application/active_thread.h"
#include "features/assistant/application/threads_controller.h"
#include "features/assistant/data/thread_store.h"
#include "features/assistant/presentation/conversation_history.h"
#include "features/assistant/presentation/rename_conversation_dialog.h"
#include "features/assistant/presentation/thread_menu.h"

#include "assistant_test_support.h"
#include "support/fake_clock.h"
#include "support/memory_preferences.h"
#include "support/wait_for.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;

namespace {

// Builds a thread of one user message, sent at the moment the thread was last updated. The id is
// plain Latin-1, but the question is read as UTF-8 because one test asks in Russian.
ChatThread threadAt(const char *id, const char *question, QDateTime updatedAt)
{
    ChatMessage message;
    message.id = QStringLiteral("m-") + QString::fromLatin1(id);
    message.role = ChatRole::user;
    message.body = QString::fromUtf8(question);
    message.sentAt = updatedAt;
    return {QString::fromLatin1(id), {message}, updatedAt, std::nullopt};
}

// Members are destroyed in reverse order, so the window and the widgets in it go before the router
// and container they were given by reference. Keep the window declared after both.
struct HistoryTest : ::testing::Test
{
    std::shared_ptr<MemoryPreferences> preferences = std::make_shared<MemoryPreferences>();
    FakeClock clock{QDateTime(QDate(2026, 5, 5), QTime(10, 0))};
    std::unique_ptr<Container> container;
    std::unique_ptr<Router> router;
    // Read once, in boot, so a test must set it before it starts the history.
    QString language = QStringLiteral("en");
    QWidget window;
    // Not owned here: the window deletes it, directly or through the sidebar that is its parent.
    ConversationHistory *history = nullptr;

    static void SetUpTestSuite() { AppFonts::load(); }

    // Calling this again replaces the container and router, so widgets built on the earlier ones
    // must be deleted first.
    void boot(const QList<ChatThread> &stored)
    {
        // Written before the container exists, under the same key the container is given below, so
        // the threads are already there at the first read.
        ThreadStore(preferences, threadsKey).write(stored);
        container = std::make_unique<Container>(std::vector<Override>{
            sharedPreferencesProvider.overrideWithValue(preferences), clock.override(),
            threadStoreKeyProvider.overrideWithValue(threadsKey),
            deviceLanguagesProvider.overrideWithValue(QStringList{language})});
        // Starting at the tasks leaves the assistant closed, so a later move to "/chat" can only
        // come from the test's own action.
        router = std::make_unique<Router>(RouteTable::application(), Router::Redirect{},
                                          QStringLiteral("/tasks"));
    }
    void start(const QList<ChatThread> &stored)
    {
        boot(stored);
        history = new ConversationHistory(*container, *router, {}, &window);
        (new QVBoxLayout(&window))->addWidget(history);
        window.resize(300, 600);
        window.show();
        drainEvents();
    }
    // The history in the sidebar, as the shell shows it, at that height.
    AppSidebar *startInSidebar(const QList<ChatThread> &stored, int height)
    {
        boot(stored);
        auto *sidebar = new AppSidebar(*container, *router, {}, &window);
        // The sidebar is made first because it is the parent of the history it is then handed.
        history = new ConversationHistory(*container, *router, {}, sidebar);
        sidebar->setHistory(history);
        auto *layout = new QVBoxLayout(&window);
        // Without margins the sidebar gets the whole window, so the height passed in is the height
        // it has to manage with.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(sidebar);
        window.resize(AppSidebar::width, height);
        window.show();
        drainEvents();
        return sidebar;
    }
    // Follows the object tree, not positions on screen, so the expected lists also fix the order
    // of the tiles in it.
    QStringList texts() const
    {
        QStringList list;
        for (auto *tile : history->findChildren<SidebarTile *>())
            list << tile->label();
        return list;
    }
    // Tiles are found by object name, "thread:1" for the thread "1"; the result is null when there
    // is none.
    SidebarTile *tile(const char *id) const
    {
        return history->findChild<SidebarTile *>(QStringLiteral("thread:") + id);
    }
};

} // namespace

TEST_F(HistoryTest, WithoutConversationsThereIsNoHistory)
{
    start({});
    // The window is shown by now, so a history that isn't visible must have been hidden itself.
    EXPECT_FALSE(history->isVisible());
}

TEST_F(HistoryTest, BandsShowOnlyWhatTheyHold)
{
    // One hour before the clock falls under "Today", seven days before it under "Earlier".
    start({threadAt("1", "Stock?", QDateTime(QDate(2026, 5, 5), QTime(9, 0))),
           threadAt("2", "Old plan", QDateTime(QDate(2026, 4, 28), QTime(9, 0)))});
    EXPECT_TRUE(history->isVisible());
    QStringList headings;
    for (auto *block : history->findChildren<TextBlock *>())
        headings << block->text();
    // The whole list is compared, so a heading for a band without threads would fail here.
    EXPECT_EQ(headings, (QStringList{"HISTORY", "Today", "Earlier"}));
    EXPECT_EQ(texts(), (QStringList{"Stock?", "Old plan"}));
}

TEST_F(HistoryTest, ChoosingAConversationOpensItOnTheAssistant)
{
    start({threadAt("1", "Stock?", QDateTime(QDate(2026, 5, 5), QTime(9, 0)))});
    QTest::mouseClick(tile("1"), Qt::LeftButton);
    // The route and the open thread are checked before events are drained, while the tile's
    // selection is checked only afterwards, as the widgets may follow later.
    EXPECT_EQ(router->currentLocation().path, QStringLiteral("/chat"));
    const auto active = container->read(activeThreadProvider);
    ASSERT_TRUE(active.has_value());
    EXPECT_EQ(active->id, QStringLiteral("1"));
    drainEvents();
    EXPECT_TRUE(tile("1")->isSelected());
}

TEST_F(HistoryTest, RenamingTakesTheTypedNameAndBlankRemovesIt)
{
    const ChatThread thread = threadAt("1", "Stock?", QDateTime(QDate(2026, 5, 5), QTime(9, 0)));
    start({thread});
    history->rename(thread);
    auto *dialog = window.findChild<RenameConversationDialog *>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->field()->text(), QStringLiteral("Stock?"));
    // The old title comes selected, so that typing replaces it.
    EXPECT_EQ(dialog->field()->selectedText(), QStringLiteral("Stock?"));
    dialog->field()->setText(QStringLiteral("Plan"));
    QTest::keyClick(dialog->field(), Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return texts() == QStringList{"Plan"}; }));

    // Read afresh, because the local copy still dates from before the renaming.
    history->rename(container->read(threadsControllerProvider).front());
    dialog = window.findChild<RenameConversationDialog *>();
    ASSERT_NE(dialog, nullptr);
    // Spaces alone count as blank: the given name "Plan" goes and the title falls back to the
    // question, "Stock?".
    dialog->field()->setText(QStringLiteral("   "));
    QTest::keyClick(dialog->field(), Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return texts() == QStringList{"Stock?"}; }));
}

TEST_F(HistoryTest, DeletingAsksFirstAndOnlyYesRemoves)
{
    const ChatThread thread = threadAt("1", "Stock?", QDateTime(QDate(2026, 5, 5), QTime(9, 0)));
    start({thread});
    history->remove(thread);
    auto *dialog = window.findChild<ConfirmPanel *>();
    ASSERT_NE(dialog, nullptr);
    dialog->reject();
    drainEvents();
    // Neither opening the panel nor refusing it may touch the list.
    EXPECT_EQ(container->read(threadsControllerProvider).size(), 1);

    history->remove(thread);
    waitUntil([&] { return window.findChild<ConfirmPanel *>() != nullptr; });
    dialog = window.findChild<ConfirmPanel *>();
    dialog->accept();
    EXPECT_TRUE(waitUntil([&] { return container->read(threadsControllerProvider).isEmpty(); }));
    // The last thread is gone, so the history has to hide while the window stays open, without
    // being built anew.
    EXPECT_TRUE(waitUntil([&] { return !history->isVisible(); }));
}

TEST_F(HistoryTest, BandHeadingsStandInsetLikeTheTitles)
{
    start({threadAt("1", "Stock?", QDateTime(QDate(2026, 5, 5), QTime(9, 0)))});
    for (auto *block : history->findChildren<TextBlock *>()) {
        if (block->text() == QStringLiteral("Today")) {
            // Measured from the left edge of the history, through whatever widgets lie between.
            EXPECT_EQ(block->mapTo(history, QPoint(0, 0)).x(), 12);
        }
    }
}

TEST_F(HistoryTest, TheMenuShowsDeleteInTheErrorColour)
{
    start({threadAt("1", "Stock?", QDateTime(QDate(2026, 5, 5), QTime(9, 0)))});
    for (const AppTheme &theme : {AppTheme::dark(), AppTheme::light()}) {
        ThemeHost::instance().install(theme); // the theme's style colours menu items alike
        auto *menu = history->findChild<ThreadMenu *>();
        ASSERT_NE(menu, nullptr);
        // The menu is never opened, so it is given its size here, before its rows are measured and
        // drawn.
        menu->adjustSize();
        EXPECT_EQ(menu->actionGeometry(menu->deleteAction()).height(), 48);
        const QImage image = menu->grab().toImage();
        // Pixels of exactly the colour in a row's text, right of its icon.
        auto textPixels = [&](QAction *action, const QColor &color) {
            const QRect row = menu->actionGeometry(action);
            int count = 0;
            for (int y = row.top(); y <= row.bottom(); ++y) {
                // Starting 44 pixels in leaves out the icon, whose colour would otherwise be
                // counted as text.
                for (int x = row.left() + 44; x <= row.right(); ++x)
                    count += image.pixelColor(x, y).rgb() == color.rgb();
            }
            return count;
        };
        const QColor error = theme.colors().error;
        const QColor text = theme.components().defaultText;
        // Each row is checked both ways: its own colour must occur and the other row's must not.
        // Blended pixels at the edges of letters match neither, so they don't disturb the zeros.
        EXPECT_GT(textPixels(menu->deleteAction(), error), 0) << "Delete";
        EXPECT_EQ(textPixels(menu->deleteAction(), text), 0) << "Delete";
        EXPECT_GT(textPixels(menu->renameAction(), text), 0) << "Rename";
        EXPECT_EQ(textPixels(menu->renameAction(), error), 0) << "Rename";
    }
}

// However many conversations there are, the areas stay in view: the history scrolls inside the
// room they leave; where they cannot all fit, the entry of the area shown stays in view.
TEST_F(HistoryTest, ManyConversationsLeaveTheAreasOfTheSidebarInView)
{
    language = QStringLiteral("ru");
    QList<ChatThread> many;
    // Spreads the threads over 5, 4 and 3 May, each at its own minute: number 4 gets 4 May, 09:04.
    for (int i = 0; i < 30; ++i)
        many.append(threadAt(QByteArray::number(i).constData(), "Покажи сводку по продажам",
                             QDateTime(QDate(2026, 5, 5 - i % 3), QTime(9, i))));
    for (const int height : {600, 420}) {
        SCOPED_TRACE(height);
        // Clears the round before, ahead of boot replacing its container. The old layout must go
        // as well, since a widget takes no second one; in the first round there is nothing to
        // delete.
        delete window.layout();
        qDeleteAll(window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
        AppSidebar *sidebar = startInSidebar(many, height);
        QWidget *viewport = sidebar->entries()->viewport();
        const auto inView = [viewport](const QWidget *tile) {
            // The tile must lie wholly inside the viewport; one cut off at an edge counts as out
            // of view.
            return viewport->rect().contains(QRect(tile->mapTo(viewport, QPoint()), tile->size()));
        };
        SidebarTile *selected = nullptr;
        // Looks again after each drain, as scrolling the selected entry into view may take more
        // than one pass of the event loop.
        ASSERT_TRUE(waitUntil([&] {
            drainEvents();
            for (const auto &[entry, tile] : sidebar->tiles())
                if (tile->isSelected())
                    selected = tile;
            return selected && inView(selected);
        })) << "the entry of the area shown is out of view";
        EXPECT_EQ(selected->label(), "Задачи");
        // A maximum above zero means the 30 rows are taller than the room the history was given.
        EXPECT_GT(history->bands()->verticalScrollBar()->maximum(), 0)
            << "the conversations scroll inside the history";
        // Holds the lowest edge so far, at first that of the history. Each area must begin at or
        // below it and then moves it down, so an overlap or a wrong order fails.
        int above = history->mapTo(viewport, QPoint()).y() + history->height();
        for (const SidebarEntry &entry : sidebarEntries().main) {
            // Entries are matched by address, so the loop has to take them by reference; a copy
            // would never be found.
            const auto found = std::find_if(sidebar->tiles().begin(), sidebar->tiles().end(),
                                            [&entry](const auto &t) { return t.first == &entry; });
            ASSERT_NE(found, sidebar->tiles().end());
            const SidebarTile *tile = found->second;
            EXPECT_GE(tile->mapTo(viewport, QPoint()).y(), above) << "in the order of the areas";
            above = tile->mapTo(viewport, QPoint()).y() + tile->height();
            // At 420 the areas need not all fit, so only their order is checked there, besides the
            // selected one being in view.
            if (height >= 600)
                EXPECT_TRUE(inView(tile)) << tile->label().toStdString();
        }
    }
}
