#include "features/assistant/application/assistant_turns.h"

#include "core/state/container.h"
#include "core/time/clock_provider.h"
#include "features/assistant/application/active_thread.h"
#include "features/assistant/application/assistant_activity.h"
#include "features/assistant/application/assistant_busy.h"
#include "features/assistant/application/assistant_repository_provider.h"
#include "features/assistant/application/clock_reading.h"
#include "features/assistant/application/pending_confirmation.h"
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

void apply(Container &container, const AssistantEvent &event, Reply &reply,
           TurnConversation &conversation)
{
    if (const auto *delta = std::get_if<AssistantDelta>(&event)) {
        reply.text += delta->text;
        publish(container, reply, conversation);
    } else if (const auto *tool = std::get_if<AssistantToolActivity>(&event)) {
        container.notifier(assistantActivityProvider).set(tool->tool);
    } else if (const auto *confirmation = std::get_if<AssistantNeedsConfirmation>(&event)) {
        container.notifier(pendingConfirmationProvider).set({conversation.id(), *confirmation});
        if (reply.kind == Reply::Kind::answer && confirmation->text &&
            !confirmation->text->isEmpty())
            reply.text = *confirmation->text;
    } else if (const auto *done = std::get_if<AssistantDone>(&event)) {
        if (reply.kind == Reply::Kind::answer)
            reply.card = done->card;
        if (done->text && !done->text->isEmpty())
            reply.text = *done->text;
    } else if (const auto *failed = std::get_if<AssistantFailed>(&event)) {
        reply.failure = failed->reason; // reading goes on until the stream ends
    }
}

// Takes a turn's events into its reply; at the end, even a failed one, clears busy and the
// activity and stores the conversation, then passes a failure of the stream on.
QCoro::Task<> follow(QPointer<Container> container, std::function<AssistantEventStream()> start,
                     TurnConversation conversation, Reply reply)
{
    std::exception_ptr failure;
    try {
        AssistantEventStream stream = start();
        while (auto event = co_await stream.next()) {
            if (!container)
                co_return;
            apply(*container, *event, reply, conversation);
        }
        if (!container)
            co_return;
        publish(*container, reply, conversation);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!container)
        co_return;
    container->notifier(assistantBusyProvider).finish();
    container->notifier(assistantActivityProvider).clear();
    conversation.save(*container);
    TurnConversation::end(*container);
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

} // namespace

QCoro::Task<> sendMessage(Container &container, QString text)
{
    const QString question = text.trimmed();
    // One turn at a time: a second send (another suggestion, a second key press) before the
    // composer shows busy sends nothing.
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
    container.notifier(assistantBusyProvider).start();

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
        std::move(conversation), std::move(reply));
    co_await std::move(turn);
}

QCoro::Task<> approvePendingAction(Container &container)
{
    const std::optional<PendingConfirmationRequest> pending =
        container.read(pendingConfirmationProvider);
    if (!pending || container.read(assistantBusyProvider))
        co_return;
    TurnConversation conversation = TurnConversation::find(container, pending->threadId);
    const QList<ChatMessage> history = conversation.messages();
    container.notifier(pendingConfirmationProvider).clear();
    conversation.begin(container);
    container.notifier(assistantBusyProvider).start();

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
        std::move(conversation), std::move(continuation));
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
    QStringList callIds;
    for (const PendingToolCall &call : pending->request.calls)
        callIds.append(call.id);
    try {
        co_await repository->reject(callIds);
    } catch (...) {
        // Declining leaves no trace, whatever the server said.
    }
}

} // namespace tavrik
