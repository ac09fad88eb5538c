/*
 * Holds the pending events as an asynchronous state: build() gives the first list, refresh()
 * replaces it and dismiss() shortens it ahead of the server's answer. The last two write the state
 * after a wait, so they first check that the controller still exists and is active.
 */
#include "features/today/application/events_controller.h"

#include "features/today/data/events_repository.h"

#include <QPointer>

namespace tavrik {

QCoro::Task<QList<ProactiveEvent>> EventsController::build(Ref ref)
{
    // Watched, so a replaced repository runs build() again; the other two methods only read it.
    const std::shared_ptr<EventsRepository> repository = ref.watch(eventsRepositoryProvider);
    co_return co_await repository->fetchPending();
}

QCoro::Task<> EventsController::refresh()
{
    QPointer self(this);
    // The local shared pointer keeps the repository alive through the wait, even if the provider
    // replaces it.
    const std::shared_ptr<EventsRepository> repository = ref().read(eventsRepositoryProvider);
    setState(AsyncValue<QList<ProactiveEvent>>::loading());
    AsyncValue<QList<ProactiveEvent>> next;
    try {
        next = AsyncValue<QList<ProactiveEvent>>::data(co_await repository->fetchPending());
    } catch (...) {
        next = AsyncValue<QList<ProactiveEvent>>::error(std::current_exception());
    }
    if (self && self->isActive())
        self->setState(next);
}

QCoro::Task<> EventsController::dismiss(QString id)
{
    QPointer self(this);
    const std::shared_ptr<EventsRepository> repository = ref().read(eventsRepositoryProvider);
    const AsyncValue<QList<ProactiveEvent>> current = state();
    std::optional<QList<ProactiveEvent>> remembered;
    if (current.hasValue() && !current.isLoading() && !current.hasError()) {
        remembered = current.requireValue();
        QList<ProactiveEvent> shortened = *remembered;
        // With a, b and c loaded, dismissing b shows a and c at once; a failure sets a, b and c
        // again.
        shortened.removeIf([&id](const ProactiveEvent &event) { return event.id == id; });
        setState(AsyncValue<QList<ProactiveEvent>>::data(std::move(shortened)));
    }
    try {
        co_await repository->dismiss(id);
    } catch (...) {
        if (remembered && self && self->isActive())
            self->setState(AsyncValue<QList<ProactiveEvent>>::data(*remembered));
        throw;
    }
}

NotifierProvider<EventsController> eventsControllerProvider("eventsController");

} // namespace tavrik
