/*
 * Sets up the command queue and ties it to the signed-in session. The queue is created once from
 * the store, the timers and the session's scope, and a listener then moves it to another scope
 * when the server or user changes. The free functions fetch that queue and pass it the session's
 * current client for a single operation.
 */
#include "features/outbox/application/mutation_outbox_providers.h"

#include "core/api/http_client_providers.h"
#include "core/api/pending_resender.h"
#include "core/auth/session_controller.h"
#include "core/storage/secure_store.h"
#include "features/outbox/data/secure_mutation_outbox_store.h"

#include <QPointer>

namespace tavrik {

Provider<std::shared_ptr<MutationOutboxStore>> mutationOutboxStoreProvider(
    "mutationOutboxStore", [](Ref &ref) -> std::shared_ptr<MutationOutboxStore> {
        return std::make_shared<SecureMutationOutboxStore>(ref.read(secureStoreProvider));
    });

Provider<OneShotTimers> mutationOutboxTimersProvider("mutationOutboxTimers",
                                                     [](Ref &) { return preciseTimers(); });

namespace {

// The session's server client while the session is the scope's server and user.
SessionClientOf sessionClientIn(Container &container)
{
    // The QPointer turns null with the container, so a late call from the queue gets no client
    // instead of reading a destroyed object.
    return [container = QPointer<Container>(&container)](
               const MutationOutboxScope &scope) -> std::optional<FrappeClient> {
        // Checked at each call, so commands queued for one user are not sent over the client of
        // the next. Signed out, the left side is empty and never equals a scope.
        if (!container || outboxScopeFor(container->read(sessionValueProvider)) != scope)
            return std::nullopt;
        return container->read(frappeClientProvider);
    };
}

} // namespace

Provider<std::shared_ptr<MutationOutbox>> mutationOutboxProvider("mutationOutbox", [](Ref &ref) {
    auto outbox = std::make_shared<MutationOutbox>(ref.read(mutationOutboxStoreProvider),
                                                   outboxScopeFor(ref.read(sessionValueProvider)));
    outbox->followSession(sessionClientIn(ref.container()), ref.read(mutationOutboxTimersProvider));
    // Weak, so the callbacks below do not keep the queue alive after its last holder.
    const std::weak_ptr<MutationOutbox> weak = outbox;
    // Listened to, not watched: the queue outlives every session and switches its scope.
    ref.listen(sessionValueProvider, [weak](const std::optional<std::optional<Session>> &previous,
                                            const std::optional<Session> &next) {
        const auto outbox = weak.lock();
        if (!outbox)
            return;
        // The outer optional is empty when there was no earlier value, the inner one when there
        // was no session; both give no scope.
        const auto before = previous ? outboxScopeFor(*previous) : std::nullopt;
        const auto after = outboxScopeFor(next);
        // Scopes are compared, not sessions: a new session for the same server and user leaves the
        // queue running undisturbed.
        if (before != after)
            outbox->activate(after); // not awaited: every operation waits for the restore
    });
    ref.onDispose([weak] {
        if (const auto outbox = weak.lock())
            outbox->dispose();
    });
    return outbox;
});

std::optional<MutationOutboxScope> outboxScopeFor(const std::optional<Session> &session)
{
    if (!session || !session->credentials)
        return std::nullopt;
    return MutationOutboxScope{session->serverUrl, session->credentials->user()};
}

std::vector<Override> commandQueueOverrides()
{
    // The resender is the queue object itself, so commands resent by the client and those sent by
    // the functions below share one queue.
    return {pendingResenderProvider.overrideWith([](Ref &ref) -> std::shared_ptr<PendingResender> {
        return ref.watch(mutationOutboxProvider);
    })};
}

void retryQueuedCommands(Container &container)
{
    const auto outbox = container.read(mutationOutboxProvider);
    outbox->retryPending(container.read(frappeClientProvider)); // runs on its own
}

void sendDueQueuedCommands(Container &container)
{
    container.read(mutationOutboxProvider)->sendWhenDue(container.read(frappeClientProvider));
}

void saveQueuedCommandsAgain(Container &container)
{
    container.read(mutationOutboxProvider)->saveAgain();
}

UnsavedWork unsavedQueuedCommands(Container &container)
{
    return container.read(mutationOutboxProvider)->snapshot().unsavedWork();
}

// The key is taken by value so that it lives in the coroutine across the suspension. The container
// is read only before the co_await.
QCoro::Task<> resendRefusedCommand(Container &container, QString key)
{
    // Held here: the run goes on even if the container's queue is replaced meanwhile.
    const auto outbox = container.read(mutationOutboxProvider);
    QCoro::Task<> resending = outbox->resendRejected(container.read(frappeClientProvider), key);
    co_await std::move(resending);
}

} // namespace tavrik
