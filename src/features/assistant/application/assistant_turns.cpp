#include "features/assistant/application/assistant_turns.h"

#include "core/state/container.h"
#include "core/time/clock_provider.h"
#include "features/assistant/application/active_thread.h"
#include "features/assistant/application/assistant_activity.h"
#include "features/assistant/application/assistant_busy.h"
#include "features/assistant/application/assistant_repository_provider.h"
#include "features/assistant/application/clock_reading.h"
#include "features/assistant/application/pending_confirmation.h"
#include "features/assistant/application/running_turns.h"
#include "features/assistant/application/turn_conversation.h"
#include "features/assistant/data/assistant_info.h"

#include <QPointer>

#include <functional>

namespace tavrik {

namespace {

// An answer to a question, or the continuation after an approval, as a turn builds it.
struct Reply
{
    enum class Kind { answer, continuation };

    Kind kind = Kind::answer;
    QString id;
    QString text;
    std::optional<ContextCardKind> card;
    std::optional<AssistantFailure> failure;
    bool fromFallback = false;
    bool published = false;
    bool cut = false; // the text reached the longest answer kept

    void setText(const QString &whole)
    {
        text = boundedAnswer(whole);
        cut = text.size() != whole.size();
    }

    ChatMessage message(const QDateTime &now) const
    {
        ChatMessage m;
        m.id = id;
        m.role = ChatRole::assistant;
        m.body = text;
        m.sentAt = now;
        m.card = card;
        m.failure = failure;
        m.unrecognised = text.isEmpty() && !card && !failure;
        m.fromFallback = fromFallback;
        m.shortened = cut;
        return m;
    }
};

// No reply message exists until the first piece of text or the end of the turn.
void publish(Container &container, Reply &reply, TurnConversation &conversation)
{
    conversation.publish(container, reply.message(container.read(clockProvider)()),
                         !reply.published);
    reply.published = true;
}

// The words streamed so far and a whole text the server sends with a request for confirmation:
// one that repeats the streamed words replaces them, another follows them.
QString joined(const QString &streamed, const QString &whole)
{
    if (streamed.trimmed().isEmpty() || whole.startsWith(streamed))
        return whole;
    if (streamed.contains(whole))
        return streamed;
    return streamed + QStringLiteral("\n\n") + whole;
}

void apply(Container &container, const AssistantEvent &event, Reply &reply,
           TurnConversation &conversation)
{
    if (const auto *delta = std::get_if<AssistantDelta>(&event)) {
        if (reply.cut)
            return; // the answer is whole as far as it is kept
        reply.setText(reply.text + delta->text);
        publish(container, reply, conversation);
    } else if (const auto *tool = std::get_if<AssistantToolActivity>(&event)) {
        container.notifier(assistantActivityProvider).set(conversation.id(), tool->tool);
    } else if (const auto *confirmation = std::get_if<AssistantNeedsConfirmation>(&event)) {
        container.notifier(pendingConfirmationProvider).set({conversation.id(), *confirmation});
        if (reply.kind == Reply::Kind::answer && confirmation->text &&
            !confirmation->text->isEmpty())
            reply.setText(joined(reply.text, *confirmation->text));
    } else if (const auto *done = std::get_if<AssistantDone>(&event)) {
        if (reply.kind == Reply::Kind::answer)
            reply.card = done->card;
        if (done->text && !done->text->isEmpty())
            reply.setText(*done->text);
    } else if (const auto *failed = std::get_if<AssistantFailed>(&event)) {
        reply.failure = failed->reason; // reading goes on until the stream ends
    }
}

// How the user stops a running turn: before its stream exists the turn does not start; after,
// the stream is cancelled and the turn's reader sees its end at once.
struct StopRequest
{
    bool requested = false;
    std::function<void()> cancel;

    void request()
    {
        requested = true;
        if (cancel)
            cancel();
    }
};

std::shared_ptr<StopRequest> stoppable(Container &container, const QString &threadId)
{
    auto stop = std::make_shared<StopRequest>();
    container.notifier(runningTurnsProvider).onStop(threadId, [stop] { stop->request(); });
    return stop;
}

// Takes a turn's events into its reply; at the end, even a failed or stopped one, keeps what
// was streamed, notes the failure or the stop, clears the conversation's activity and running
// turn and stores the conversation, then passes a failure of the stream on.
QCoro::Task<> follow(QPointer<Container> container, std::function<AssistantEventStream()> start,
                     TurnConversation conversation, Reply reply, std::shared_ptr<StopRequest> stop)
{
    std::exception_ptr failure;
    try {
        if (!stop->requested) {
            AssistantEventStream stream = start();
            stop->cancel = stream.stopper();
            while (auto event = co_await stream.next()) {
                if (!container)
                    co_return;
                apply(*container, *event, reply, conversation);
            }
            stop->cancel = nullptr;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!container)
        co_return;
    if (stop->requested && !reply.failure)
        reply.failure = AssistantFailure::stopped;
    else if (failure && !reply.failure)
        reply.failure = AssistantFailure::unknown; // told where the words stop, not only here
    publish(*container, reply, conversation);
    container->notifier(assistantActivityProvider).clear(conversation.id());
    conversation.save(*container);
    conversation.end(*container);
    if (failure)
        std::rethrow_exception(failure);
}

QString lastQuestion(const QList<ChatMessage> &messages)
{
    for (auto it = messages.crbegin(); it != messages.crend(); ++it) {
        if (it->role == ChatRole::user)
            return it->body;
    }
    return {};
}

// The conversation ends with the user's refusal, so it never seems to wait for an answer.
void noteDeclined(Container &container, const QString &threadId)
{
    TurnConversation conversation = TurnConversation::find(container, threadId);
    if (conversation.messages().isEmpty())
        return;
    const QDateTime now = container.read(clockProvider)();
    ChatMessage note;
    note.id = clockReading(now) + QStringLiteral("-declined");
    note.role = ChatRole::assistant;
    note.sentAt = now;
    note.failure = AssistantFailure::declined;
    conversation.append(container, note);
    conversation.save(container);
}

} // namespace

QString boundedAnswer(const QString &text)
{
    if (text.size() <= maxAnswerLength)
        return text;
    qsizetype cut = maxAnswerLength - 1;
    if (text.at(cut - 1).isHighSurrogate())
        --cut; // never half a character
    return text.left(cut) + QChar(0x2026);
}

QCoro::Task<> sendMessage(Container &container, QString text)
{
    const QString question = text.trimmed();
    // One turn at a time in a conversation: a second send (another suggestion, a second key
    // press) before the composer shows busy sends nothing. Other conversations are free.
    if (question.isEmpty() || container.read(assistantBusyProvider))
        co_return;
    QPointer<Container> guard = &container;
    const Clock clock = container.read(clockProvider);
    ChatMessage asked;
    asked.id = clockReading(clock());
    asked.role = ChatRole::user;
    asked.body = question;
    asked.sentAt = clock();
    container.notifier(activeThreadProvider).append(asked);
    // The question's conversation: the answer goes there whatever is open later.
    TurnConversation conversation =
        TurnConversation::find(container, container.read(activeThreadProvider)->id);
    conversation.begin(container);
    const std::shared_ptr<StopRequest> stop = stoppable(container, conversation.id());

    try {
        co_await container.future(assistantInfoProvider);
    } catch (...) {
        // Without the information there is no channel, and the local assistant answers.
    }
    if (!guard)
        co_return;
    Reply reply;
    reply.id = clockReading(clock()) + QStringLiteral("-reply");
    reply.fromFallback = !container.read(assistantIsRemoteProvider);
    // Read now, so the first question after signing in uses the assistant chosen from the
    // fresh information.
    const std::shared_ptr<AssistantRepository> repository =
        container.read(assistantRepositoryProvider);
    const QList<ChatMessage> history = conversation.messages();
    // Started outside the co_await: g++ 12 mishandles temporaries in a co_await's operand.
    auto turn = follow(
        guard, [repository, history, question] { return repository->send(history, question); },
        std::move(conversation), std::move(reply), stop);
    co_await std::move(turn);
}

QCoro::Task<> approvePendingAction(Container &container)
{
    const std::optional<PendingConfirmationRequest> pending =
        container.read(pendingConfirmationProvider);
    if (!pending || container.notifier(runningTurnsProvider).isRunning(pending->threadId))
        co_return;
    TurnConversation conversation = TurnConversation::find(container, pending->threadId);
    const QList<ChatMessage> history = conversation.messages();
    container.notifier(pendingConfirmationProvider).clear();
    conversation.begin(container);
    const std::shared_ptr<StopRequest> stop = stoppable(container, conversation.id());

    Reply continuation;
    continuation.kind = Reply::Kind::continuation;
    continuation.id = clockReading(container.read(clockProvider)()) + QStringLiteral("-confirmed");
    QStringList callIds;
    for (const PendingToolCall &call : pending->request.calls)
        callIds.append(call.id);
    const std::shared_ptr<AssistantRepository> repository =
        container.read(assistantRepositoryProvider);
    auto turn = follow(
        &container,
        [repository, callIds, history, turnId = pending->request.turnId] {
            return repository->confirm(callIds, history, lastQuestion(history), turnId);
        },
        std::move(conversation), std::move(continuation), stop);
    co_await std::move(turn);
}

QCoro::Task<> rejectPendingAction(Container &container)
{
    const std::optional<PendingConfirmationRequest> pending =
        container.read(pendingConfirmationProvider);
    if (!pending)
        co_return;
    const std::shared_ptr<AssistantRepository> repository =
        container.read(assistantRepositoryProvider);
    container.notifier(pendingConfirmationProvider).clear();
    noteDeclined(container, pending->threadId);
    QStringList callIds;
    for (const PendingToolCall &call : pending->request.calls)
        callIds.append(call.id);
    try {
        co_await repository->reject(callIds);
    } catch (...) {
        // The conversation tells the user's decision, whatever the server said.
    }
}

} // namespace tavrik
