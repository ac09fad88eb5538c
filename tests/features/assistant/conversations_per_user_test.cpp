// Conversations belong to the server and user who had them: people signing in one after the
// other on one computer, with one settings file, each see only their own.
#include "core/auth/session_controller.h"
#include "core/settings/settings_file_preferences.h"
#include "core/settings/shared_preferences_provider.h"
#include "features/assistant/application/active_thread.h"
#include "features/assistant/application/assistant_repository_provider.h"
#include "features/assistant/application/assistant_turns.h"
#include "features/assistant/application/threads_controller.h"
#include "features/assistant/data/assistant_info.h"
#include "features/assistant/data/thread_store.h"

#include "scripted_assistant.h"
#include "support/session_harness.h"
#include "support/wait_for.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;

namespace {

// Signs several users in and out over one container, one settings file and one scripted assistant.
// Nothing is rebuilt between users, so whatever is shown after a change of user must have followed
// the session. The harness is declared last and is destroyed first, while the preferences and the
// temporary folder still exist.
class ConversationsPerUserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        preferences = std::make_shared<SettingsFilePreferences>(folder.filePath("settings.ini"));
        harness.start({sharedPreferencesProvider.overrideWithValue(preferences),
                       assistantInfoProvider.overrideWithValue(std::nullopt),
                       assistantRepositoryProvider.overrideWithValue(assistant),
                       assistantIsRemoteProvider.overrideWith([](Ref &) { return true; })});
        // Lets the first session settle, so that each test begins from a known state.
        harness.settledSession();
    }

    void signInAs(const QString &user)
    {
        harness.routeSignIn("sid-" + user, user);
        awaitTask(harness.controller().signIn(harness.site.url(), user, "pw"));
        const AsyncValue<Session> session = harness.settledSession();
        ASSERT_TRUE(session.valueOrNull() && session.valueOrNull()->isSignedIn());
    }
    void signOut() { awaitTask(harness.controller().signOut()); }

    // Asks and lets the assistant answer at once.
    void askAndAnswer(const QString &question, const QString &answer)
    {
        // Calls add up over the whole test, so the wait below looks for one more than before, not
        // merely for any.
        const qsizetype before = assistant->calls.size();
        // The turn is kept and awaited only at the end: it can't finish until the answer is
        // played, and the answer is played only once the assistant has been called.
        auto turn = sendMessage(*harness.container, question);
        ASSERT_TRUE(waitUntil([&] { return assistant->calls.size() > before; }));
        assistant->play({AssistantDone{answer, std::nullopt}});
        awaitTask(std::move(turn));
    }

    // Stands for the whole list by the first message of each thread, so every thread must hold at
    // least one.
    QStringList shownQuestions()
    {
        QStringList questions;
        for (const ChatThread &thread : harness.container->read(threadsControllerProvider))
            questions.append(thread.messages.first().body);
        return questions;
    }
    std::optional<ChatThread> open() { return harness.container->read(activeThreadProvider); }

    QTemporaryDir folder;
    std::shared_ptr<SettingsFilePreferences> preferences;
    std::shared_ptr<ScriptedAssistant> assistant = std::make_shared<ScriptedAssistant>();
    SessionHarness harness;
};

} // namespace

TEST_F(ConversationsPerUserTest, EachUserSeesOnlyTheirOwnAndGetsThemBackOnSigningInAgain)
{
    // A list of an earlier version, kept for the whole computer: whose it is, nobody knows.
    preferences->setString(
        ThreadStore::sharedKey,
        R"([{"id":"old","messages":[{"id":"m","role":"user","body":"Shared question",)"
        R"("sentAt":"2026-03-01T14:05:09.123"}],"updatedAt":"2026-03-01T14:05:09.123"}])");

    // The shared list was stored before this sign-in, so it was there to be found and must have
    // been passed over.
    signInAs("anna@tavrik.kz");
    EXPECT_EQ(shownQuestions(), QStringList{}) << "the earlier shared list is nobody's";
    askAndAnswer("Anna's stock?", "12 boards");
    EXPECT_EQ(shownQuestions(), QStringList{"Anna's stock?"});
    signOut();
    // Signing out alone closes the open conversation, before anyone else comes.
    EXPECT_EQ(open(), std::nullopt);

    signInAs("boris@tavrik.kz");
    EXPECT_EQ(shownQuestions(), QStringList{}) << "nothing of Anna's";
    EXPECT_EQ(open(), std::nullopt) << "Anna's open conversation is closed";
    askAndAnswer("Boris's orders?", "3 orders");
    EXPECT_EQ(shownQuestions(), QStringList{"Boris's orders?"});
    signOut();

    signInAs("anna@tavrik.kz");
    // Anna's list comes back as she left it, without Boris's question, which was asked in between.
    EXPECT_EQ(shownQuestions(), QStringList{"Anna's stock?"});

    // What the file holds: one entry per server and user, the shared one untouched.
    preferences->flush();
    // A second reader of the same file sees only what has been written out, hence the flush before
    // it.
    QSettings file(preferences->filePath(), QSettings::IniFormat);
    EXPECT_TRUE(file.allKeys().contains(ThreadStore::sharedKey));
    // The key is made of server and user. Finding the question exactly once under Boris's key
    // shows that his thread was stored there, and not twice.
    EXPECT_EQ(preferences->string(ThreadStore::keyFor(harness.site.url(), "boris@tavrik.kz"))
                  .value_or(QString())
                  .count(QStringLiteral("Boris's orders?")),
              1);
}

TEST_F(ConversationsPerUserTest, ATurnRunningWhenTheUserChangesStopsAndIsStoredAsItsOwnUsers)
{
    signInAs("anna@tavrik.kz");
    auto turn = sendMessage(*harness.container, "Anna's stock?");
    ASSERT_TRUE(waitUntil([&] { return !assistant->calls.isEmpty(); }));
    // No AssistantDone is played, so the turn is still running when Anna signs out.
    assistant->play({AssistantDelta{"12 boards"}}, false);
    // Two messages are the question and the part of the answer received so far; without this wait
    // the sign-out could come before the part is taken in.
    ASSERT_TRUE(waitUntil([&] { return open() && open()->messages.size() == 2; }));
    signOut();
    // Returns only if signing out has ended the turn, as nothing more is played to finish it.
    awaitTask(std::move(turn));
    signInAs("boris@tavrik.kz");
    EXPECT_EQ(shownQuestions(), QStringList{}) << "Boris never sees it";
    signOut();
    signInAs("anna@tavrik.kz");
    // Stops the test on a mismatch, because the lines below take the first thread and its last
    // message.
    ASSERT_EQ(shownQuestions(), QStringList{"Anna's stock?"});
    const ChatMessage answer =
        harness.container->read(threadsControllerProvider).first().messages.last();
    EXPECT_EQ(answer.body, "12 boards");
    // The part that had arrived is kept and marked as stopped, instead of being dropped or passed
    // off as a full answer.
    EXPECT_EQ(answer.failure, AssistantFailure::stopped);
}
