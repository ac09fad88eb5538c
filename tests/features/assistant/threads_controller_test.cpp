#include "features/assistant/application/active_thread.h"
#include "features/assistant/application/assistant_activity.h"
#include "features/assistant/application/assistant_busy.h"
#include "features/assistant/application/assistant_repository_provider.h"
#include "features/assistant/application/assistant_turns.h"
#include "features/assistant/application/pending_confirmation.h"
#include "features/assistant/application/threads_controller.h"
#include "features/assistant/data/assistant_channel_provider.h"
#include "features/assistant/data/assistant_info.h"
#include "features/assistant/data/thread_store.h"

#include "core/settings/shared_preferences_provider.h"
#include "core/state/state.h"

#include "assistant_test_support.h"
#include "scripted_assistant.h"
#include "support/failure_of.h"
#include "support/fake_clock.h"
#include "support/memory_preferences.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;

namespace {

const QDateTime startTime(QDate(2026, 5, 5), QTime(10, 0));

QString reading(const QDateTime &time)
{
    return QString::number(time.toMSecsSinceEpoch() * 1000);
}

ChatMessage said(const QString &id, const QString &body, ChatRole role = ChatRole::user)
{
    ChatMessage m;
    m.id = id;
    m.role = role;
    m.body = body;
    m.sentAt = startTime;
    return m;
}

ChatThread conversation(const QString &id, const QString &question,
                        std::optional<QString> name = std::nullopt)
{
    return {id, {said(id + "-q", question)}, startTime, name};
}

PendingToolCall call(const QString &id)
{
    return {id, QStringLiteral("create_order"), {}};
}

class ThreadsControllerTest : public ::testing::Test
{
protected:
    Container &start(QList<ChatThread> stored = {})
    {
        ThreadStore(preferences, threadsKey).write(stored);
        container = std::make_unique<Container>(std::vector<Override>{
            sharedPreferencesProvider.overrideWithValue(preferences), clock.override(),
            threadStoreKeyProvider.overrideWithValue(threadsKey),
            assistantInfoProvider.overrideWithValue(std::nullopt),
            assistantRepositoryProvider.overrideWithValue(assistant),
            assistantIsRemoteProvider.overrideWith([this](Ref &) { return remote; })});
        return *container;
    }

    // Starts a question and waits until its turn has begun.
    QCoro::Task<> ask(const QString &text)
    {
        const qsizetype before = assistant->calls.size();
        auto task = sendMessage(*container, text);
        EXPECT_TRUE(waitUntil([&] { return assistant->calls.size() > before; }));
        return task;
    }
    QCoro::Task<> approve()
    {
        const qsizetype before = assistant->calls.size();
        auto task = approvePendingAction(*container);
        EXPECT_TRUE(waitUntil([&] { return assistant->calls.size() > before; }));
        return task;
    }

    ThreadsController &threads() { return container->notifier(threadsControllerProvider); }
    std::optional<ChatThread> active() { return container->read(activeThreadProvider); }
    QList<ChatThread> listed() { return container->read(threadsControllerProvider); }
    QList<ChatThread> stored() { return ThreadStore(preferences, threadsKey).read(); }
    bool busy() { return container->read(assistantBusyProvider); }
    std::optional<PendingConfirmationRequest> pending()
    {
        return container->read(pendingConfirmationProvider);
    }
    QStringList bodies(const std::optional<ChatThread> &thread)
    {
        QStringList result;
        for (const ChatMessage &m : thread ? thread->messages : QList<ChatMessage>())
            result.append(m.body);
        return result;
    }

    std::shared_ptr<MemoryPreferences> preferences = std::make_shared<MemoryPreferences>();
    FakeClock clock{startTime};
    std::shared_ptr<ScriptedAssistant> assistant = std::make_shared<ScriptedAssistant>();
    bool remote = true;
    std::unique_ptr<Container> container;
};

} // namespace

TEST_F(ThreadsControllerTest, AQuestionStartsAConversationAndTheAnswerGrowsFromItsDeltas)
{
    start();
    auto turn = ask(QStringLiteral("  Hello  "));
    ASSERT_TRUE(active());
    EXPECT_EQ(active()->id, reading(startTime));
    EXPECT_EQ(active()->messages, QList<ChatMessage>{said(reading(startTime), "Hello")});
    EXPECT_TRUE(busy());
    EXPECT_EQ(assistant->calls.first().text, "Hello");
    EXPECT_EQ(assistant->calls.first().history, active()->messages);

    assistant->play({AssistantToolActivity{"get_stock"}, AssistantDelta{"Hel"}}, false);
    drainEvents();
    EXPECT_EQ(container->read(assistantActivityProvider),
              (QHash<QString, QString>{{active()->id, QStringLiteral("get_stock")}}));
    ASSERT_EQ(active()->messages.size(), 2);
    EXPECT_EQ(active()->messages[1].id, reading(startTime) + "-reply");
    EXPECT_EQ(active()->messages[1].body, "Hel");
    ASSERT_EQ(stored().size(), 1) << "listed with its question as the turn begins";
    EXPECT_EQ(stored().first().messages, QList<ChatMessage>{said(reading(startTime), "Hello")});

    assistant->play({AssistantDelta{"lo"}, AssistantDone{"Hello world", std::nullopt}});
    awaitTask(std::move(turn));
    EXPECT_EQ(bodies(active()), (QStringList{"Hello", "Hello world"}));
    EXPECT_FALSE(active()->messages[1].fromFallback);
    EXPECT_FALSE(active()->messages[1].unrecognised);
    EXPECT_FALSE(busy());
    EXPECT_TRUE(container->read(assistantActivityProvider).isEmpty());
    EXPECT_EQ(listed(), QList<ChatThread>{*active()});
    EXPECT_EQ(stored(), listed());
}

TEST_F(ThreadsControllerTest, ABlankQuestionChangesNothing)
{
    start();
    awaitTask(sendMessage(*container, QStringLiteral("   ")));
    EXPECT_FALSE(active());
    EXPECT_FALSE(busy());
    EXPECT_TRUE(assistant->calls.isEmpty());
}

TEST_F(ThreadsControllerTest, AQuestionWhileATurnRunsSendsNothing)
{
    start();
    auto turn = ask(QStringLiteral("Oak in stock?"));
    // Before the composer has been drawn busy: a suggestion, or Enter pressed again.
    awaitTask(sendMessage(*container, QStringLiteral("And pine?")));
    EXPECT_EQ(assistant->calls.size(), 1);
    EXPECT_EQ(bodies(active()), QStringList{"Oak in stock?"});
    assistant->play({AssistantDone{"Yes", std::nullopt}});
    awaitTask(std::move(turn));
    auto next = ask(QStringLiteral("And pine?"));
    EXPECT_EQ(assistant->calls.size(), 2);
    assistant->play({AssistantDone{"No", std::nullopt}});
    awaitTask(std::move(next));
}

TEST_F(ThreadsControllerTest, TheEndOfTheTurnDecidesWhatTheAnswerIs)
{
    struct Case
    {
        const char *name;
        QList<AssistantEvent> events;
        ChatMessage expected; // body, card, failure, unrecognised
    };
    auto answer = [](const QString &body, std::optional<ContextCardKind> card,
                     std::optional<AssistantFailure> failure, bool unrecognised) {
        ChatMessage m = said({}, body, ChatRole::assistant);
        m.card = card;
        m.failure = failure;
        m.unrecognised = unrecognised;
        return m;
    };
    const QList<Case> cases{
        {"card without text",
         {AssistantDone{std::nullopt, ContextCardKind::deals}},
         answer("", ContextCardKind::deals, std::nullopt, false)},
        {"nothing at all", {AssistantDone{}}, answer("", std::nullopt, std::nullopt, true)},
        {"done without text keeps the deltas",
         {AssistantDelta{"Part"}, AssistantDone{}},
         answer("Part", std::nullopt, std::nullopt, false)},
        {"failure after a delta",
         {AssistantDelta{"Part"}, AssistantFailed{AssistantFailure::offline}},
         answer("Part", std::nullopt, AssistantFailure::offline, false)},
        {"failure alone",
         {AssistantFailed{AssistantFailure::refused}},
         answer("", std::nullopt, AssistantFailure::refused, false)},
        {"a request for confirmation after other words",
         {AssistantDelta{"Acme has none."},
          AssistantNeedsConfirmation{QStringLiteral("Add 2?"), {call("c1")}, "t1"}},
         answer("Acme has none.\n\nAdd 2?", std::nullopt, std::nullopt, false)},
        {"a request for confirmation repeating the words",
         {AssistantDelta{"Add "}, AssistantDelta{"2"},
          AssistantNeedsConfirmation{QStringLiteral("Add 2?"), {call("c1")}, "t1"}},
         answer("Add 2?", std::nullopt, std::nullopt, false)},
    };
    remote = false;
    start();
    for (const Case &c : cases) {
        threads().startNew();
        auto turn = ask(QStringLiteral("Plan?"));
        assistant->play(c.events);
        awaitTask(std::move(turn));
        ASSERT_EQ(active()->messages.size(), 2) << c.name;
        const ChatMessage got = active()->messages[1];
        EXPECT_EQ(got.body, c.expected.body) << c.name;
        EXPECT_EQ(got.card, c.expected.card) << c.name;
        EXPECT_EQ(got.failure, c.expected.failure) << c.name;
        EXPECT_EQ(got.unrecognised, c.expected.unrecognised) << c.name;
        EXPECT_TRUE(got.fromFallback) << c.name;
    }
}

TEST_F(ThreadsControllerTest, AFailingStreamStillEndsTheTurnAndReachesTheCaller)
{
    start();
    auto turn = ask(QStringLiteral("Plan?"));
    assistant->play({AssistantDelta{"Part"}}, false);
    assistant->turn->fail(std::make_exception_ptr(ServerFailure()));
    EXPECT_EQ(failureOf(std::move(turn)).kind, "ServerFailure");
    EXPECT_FALSE(busy());
    EXPECT_EQ(bodies(active()), (QStringList{"Plan?", "Part"}));
    EXPECT_EQ(active()->messages.last().failure, AssistantFailure::unknown) << "told";
    EXPECT_EQ(stored().size(), 1);
}

TEST_F(ThreadsControllerTest, AConfirmationIsApprovedAsANewTurnOrRejectedWithANote)
{
    start();
    auto turn = ask(QStringLiteral("Order 5 chairs"));
    const AssistantNeedsConfirmation request{
        QStringLiteral("Create the order?"), {call("c1"), call("c2")}, QStringLiteral("t1")};
    assistant->play({request});
    awaitTask(std::move(turn));
    const QString threadId = active()->id;
    EXPECT_EQ(bodies(active()), (QStringList{"Order 5 chairs", "Create the order?"}));
    EXPECT_EQ(pending(), (PendingConfirmationRequest{threadId, request}));
    EXPECT_FALSE(busy());

    clock.advance(1000);
    auto approval = approve();
    EXPECT_FALSE(pending());
    EXPECT_TRUE(busy());
    const ScriptedAssistant::Call confirm = assistant->calls.last();
    EXPECT_EQ(confirm.kind, "confirm");
    EXPECT_EQ(confirm.callIds, (QStringList{"c1", "c2"}));
    EXPECT_EQ(confirm.history, active()->messages);
    EXPECT_EQ(confirm.text, "Order 5 chairs");
    EXPECT_EQ(confirm.turnId, "t1");
    assistant->play(
        {AssistantDelta{"Creating"}, AssistantDone{"Order created", ContextCardKind::production}});
    awaitTask(std::move(approval));
    const ChatMessage continuation = active()->messages.last();
    EXPECT_EQ(continuation.id, reading(clock.now()) + "-confirmed");
    EXPECT_EQ(continuation.body, "Order created");
    EXPECT_EQ(continuation.card, std::nullopt);
    EXPECT_FALSE(continuation.fromFallback);
    EXPECT_EQ(stored().first().messages.size(), 3);

    // A second request, declined while the server fails.
    awaitTask(approvePendingAction(*container));
    EXPECT_EQ(assistant->calls.size(), 2) << "nothing was pending";
    auto next = ask(QStringLiteral("And tables?"));
    assistant->play({AssistantNeedsConfirmation{std::nullopt, {call("c3")}, "t2"}});
    awaitTask(std::move(next));
    const ChatThread before = *active();
    assistant->rejectFails = true;
    clock.advance(1000);
    awaitTask(rejectPendingAction(*container));
    EXPECT_EQ(assistant->calls.last().kind, "reject");
    EXPECT_EQ(assistant->calls.last().callIds, QStringList{"c3"});
    EXPECT_FALSE(pending());
    EXPECT_FALSE(busy());
    ChatMessage declined;
    declined.id = reading(clock.now()) + "-declined";
    declined.role = ChatRole::assistant;
    declined.sentAt = clock.now();
    declined.failure = AssistantFailure::declined;
    EXPECT_EQ(active()->messages, before.messages + QList<ChatMessage>{declined})
        << "the refusal is noted, whatever the server said";
    EXPECT_EQ(stored().first(), *active());
}

TEST_F(ThreadsControllerTest, ListOperationsKeepTheOrderTheyShould)
{
    start({conversation("a", "A?"), conversation("b", "B?", "Plan"), conversation("c", "C?")});
    threads().save(conversation("c", "C again?"));
    threads().save(ChatThread{"d", {}, startTime, std::nullopt});
    QStringList ids;
    for (const ChatThread &t : listed())
        ids.append(t.id);
    EXPECT_EQ(ids, (QStringList{"c", "a", "b"})) << "saving moves to the front; empty is not saved";

    threads().open("b");
    EXPECT_EQ(active(), listed()[2]);
    threads().rename("b", "  ");
    EXPECT_EQ(listed()[2].name, std::nullopt);
    EXPECT_EQ(active()->name, std::nullopt) << "the open copy is renamed too";
    threads().rename("b", " Budget ");
    EXPECT_EQ(stored()[2].name, QStringLiteral("Budget")) << "renaming stays in place";
    threads().rename("zzz", "Nothing");
    threads().open("zzz");
    EXPECT_EQ(active()->id, "b");

    threads().deleteThread("b");
    EXPECT_FALSE(active());
    EXPECT_EQ(stored().size(), 2);
    threads().startNew();
    EXPECT_FALSE(active());
}

TEST_F(ThreadsControllerTest, TwentyOneConversationsStoreTwentyAndComeBackAfterARestart)
{
    QList<ChatThread> many;
    for (int i = 20; i >= 1; --i)
        many.append(conversation(QString::number(i), "Q" + QString::number(i)));
    start(many);
    threads().save(conversation("21", "Q21"));
    EXPECT_EQ(listed().size(), 21) << "the list in memory is not cut";
    ASSERT_EQ(stored().size(), 20);
    EXPECT_EQ(stored().first().id, "21");
    EXPECT_EQ(stored().last().id, "2");

    start(stored());
    EXPECT_EQ(listed(), stored());
}

// A turn belongs to the conversation in which the question was asked.
TEST_F(ThreadsControllerTest, SwitchingConversationsDuringATurnKeepsTheAnswerInItsOwn)
{
    start({conversation("b", "B?")});
    auto turn = ask(QStringLiteral("Stock?"));
    const QString askedIn = active()->id;
    threads().open("b");
    assistant->play({AssistantDelta{"Ten"}}, false);
    drainEvents();
    EXPECT_EQ(bodies(active()), QStringList{"B?"});
    threads().startNew();
    assistant->play({AssistantNeedsConfirmation{"Reorder?", {call("c1")}, "t1"}});
    awaitTask(std::move(turn));
    EXPECT_FALSE(active());
    ASSERT_EQ(listed().size(), 2);
    EXPECT_EQ(listed().first().id, askedIn);
    EXPECT_EQ(bodies(listed().first()), (QStringList{"Stock?", "Ten\n\nReorder?"}))
        << "the streamed words stay above the request";
    EXPECT_EQ(bodies(listed()[1]), QStringList{"B?"});

    // Approving from elsewhere continues the conversation that asked.
    threads().open("b");
    auto approval = approve();
    EXPECT_EQ(assistant->calls.last().history, listed().first().messages);
    assistant->play({AssistantDone{"Reordered", std::nullopt}});
    awaitTask(std::move(approval));
    EXPECT_EQ(bodies(active()), QStringList{"B?"});
    EXPECT_EQ(bodies(listed().first()), (QStringList{"Stock?", "Ten\n\nReorder?", "Reordered"}));
    EXPECT_EQ(stored(), listed());
}

TEST_F(ThreadsControllerTest, DeletingTheConversationDuringATurnDropsItsAnswer)
{
    start({conversation("a", "A?"), conversation("b", "B?")});
    threads().open("a");
    auto turn = ask(QStringLiteral("More?"));
    threads().deleteThread("a");
    threads().open("b");
    assistant->play(
        {AssistantDelta{"Sure"}, AssistantNeedsConfirmation{std::nullopt, {call("c1")}, "t1"}});
    awaitTask(std::move(turn));
    EXPECT_EQ(bodies(active()), QStringList{"B?"});
    ASSERT_EQ(stored().size(), 1);
    EXPECT_EQ(stored().first().id, "b");

    // A confirmation asked for by a deleted conversation has nowhere to continue.
    threads().open("b");
    auto again = ask(QStringLiteral("Reorder?"));
    assistant->play({AssistantNeedsConfirmation{std::nullopt, {call("c2")}, "t2"}});
    awaitTask(std::move(again));
    ASSERT_TRUE(pending());
    threads().deleteThread("b");
    EXPECT_FALSE(pending());
}

TEST_F(ThreadsControllerTest, TheOpenConversationAppendsAndReplacesMessages)
{
    start();
    ActiveThread &open = container->notifier(activeThreadProvider);
    open.replaceMessage(said("m1", "Lost"));
    EXPECT_FALSE(active()) << "nothing to replace in";

    open.append(said("m1", "Hi"));
    EXPECT_EQ(active(), (ChatThread{reading(startTime), {said("m1", "Hi")}, startTime, {}}));
    clock.advance(60000);
    open.replaceMessage(said("m1", "Hello"));
    EXPECT_EQ(active()->updatedAt, startTime) << "replacing is no new message";
    open.replaceMessage(said("m2", "New"));
    EXPECT_EQ(bodies(active()), (QStringList{"Hello", "New"}));
    EXPECT_EQ(active()->updatedAt, clock.now());
    EXPECT_EQ(active()->id, reading(startTime));
    open.clear();
    EXPECT_FALSE(active());
}
