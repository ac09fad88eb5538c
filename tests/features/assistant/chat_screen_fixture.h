/*
 * Puts a real ChatScreen into a top-level widget over a container started by the session harness,
 * and gives tests short ways to reach its message list and composer. A test registers the site's
 * replies, calls showScreen, then drives the screen through openThread, type or the container's
 * notifiers and reads the result back with rowTexts. The list and composer accessors dereference
 * `screen`, which is null until showScreen has run. Rendering happens later than the change that
 * causes it, so settle belongs between a change and a check on layout or rows.
 */
#pragma once

#include "core/design/theme/app_fonts.h"
#include "core/design/theme/app_theme.h"
#include "core/design/theme/theme_host.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "features/assistant/application/active_thread.h"
#include "features/assistant/application/assistant_repository_provider.h"
#include "features/assistant/application/running_turns.h"
#include "features/assistant/data/assistant_channel_provider.h"
#include "features/assistant/data/thread_store.h"
#include "features/assistant/presentation/chat_composer.h"
#include "features/assistant/presentation/chat_conversation_view.h"
#include "features/assistant/presentation/chat_message_list.h"
#include "features/assistant/presentation/chat_message_row.h"
#include "features/assistant/presentation/chat_screen.h"
#include "features/assistant/presentation/composer_field.h"

#include "../../core/design/reduced_motion.h"
#include "assistant_test_support.h"
#include "support/memory_preferences.h"
#include "support/session_harness.h"
#include "support/wait_for.h"

#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tavrik::test {

using namespace std::chrono_literals;

// The time is fixed so that pictures and texts do not vary with the day of the run. Messages built
// here share that time, so their order in a thread is the order of the list they are put in.
// Source, failure and card are left at their defaults for the test to set on the returned message.
inline ChatMessage chatMessage(const QString &id, ChatRole role, const QString &body)
{
    ChatMessage message;
    message.id = id;
    message.role = role;
    message.body = body;
    message.sentAt = QDateTime(QDate(2026, 5, 5), QTime(10, 0));
    return message;
}

// The chat screen in a window, over a container wired like the application's against the fake
// site. Animations are off unless a test turns them on.
class ChatScreenFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { AppFonts::load(); }

    void SetUp() override { ThemeHost::instance().install(AppTheme::light()); }
    void TearDown() override
    {
        // Takes the screen with it, as its child. This runs before the members are destroyed, so
        // the screen is gone while the container it refers to still exists. After a test that
        // closed the window itself and set the pointer to null, the delete does nothing.
        delete window;
        // The theme host is a singleton that outlives the test, so a dark theme installed by one
        // test would otherwise carry over to the next.
        ThemeHost::instance().install(AppTheme::light());
    }

    // Starts the container (with the test's overrides) and shows the screen at that size.
    void showScreen(std::vector<Override> overrides = {}, QSize size = {1200, 800})
    {
        // The fixture's own values are read at this moment: a test that wants another `language`
        // must set it before this call.
        overrides.push_back(sharedPreferencesProvider.overrideWithValue(preferences));
        overrides.push_back(threadStoreKeyProvider.overrideWithValue(threadsKey));
        overrides.push_back(deviceLanguagesProvider.overrideWithValue(QStringList{language}));
        harness.start(std::move(overrides));
        window = new QWidget;
        // Needs the container, so the harness has to be started first.
        screen = new ChatScreen(*harness.container, window);
        auto *layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(screen);
        window->resize(size);
        window->show();
        drainEvents();
    }

    Container &container() { return *harness.container; }
    ChatMessageList &list() { return *screen->conversation()->list(); }
    ChatComposer &composer() { return *screen->conversation()->composer(); }
    void openThread(const QList<ChatMessage> &messages, const QString &id = QStringLiteral("t"))
    {
        // Sets the open conversation directly on its notifier, without a question being asked or
        // the site being called.
        container()
            .notifier(activeThreadProvider)
            .show(
                ChatThread{id, messages, QDateTime(QDate(2026, 5, 5), QTime(10, 0)), std::nullopt});
        settle();
    }
    // Lets the screen render and the list take its pending frame (a timer of a frame's length,
    // which a loaded machine may run late).
    void settle()
    {
        drainEvents();
        // The first drain lets the screen take in the change, which may ask the list for a frame;
        // the last one delivers what that frame posted. A late frame is recorded as a failure, but
        // the test goes on. The 10 seconds are a limit, not a delay.
        EXPECT_TRUE(waitUntil([this] { return !list().hasPendingFrame(); }, 10000))
            << "the list's frame did not come";
        drainEvents();
    }
    QStringList rowTexts()
    {
        // The texts are made on reading, in the language the container holds now. The typing
        // indicator does not count as a message and so does not appear here.
        const auto l10n = container().read(appLocalizationsProvider);
        QStringList texts;
        for (int i = 0; i < list().messageCount(); ++i)
            texts.append(list().row(i).text(*l10n));
        return texts;
    }
    void type(const QString &text)
    {
        // Inserts at the cursor, so text already in the field stays, and nothing is sent.
        composer().field()->setFocus();
        composer().field()->insertPlainText(text);
    }

    // Declared before the harness and so destroyed after it: the motion setting is put back once
    // the harness has gone.
    ReducedMotion reducedMotion{true};
    QString language = QStringLiteral("en");
    std::shared_ptr<MemoryPreferences> preferences = std::make_shared<MemoryPreferences>();
    SessionHarness harness;
    // A test that deletes the window early must set this to null, because TearDown deletes it too.
    QWidget *window = nullptr;
    ChatScreen *screen = nullptr;
};

} // namespace tavrik::test
