#include "features/memory/application/memory_controller.h"

#include "core/api/frappe_exception.h"
#include "features/memory/data/memory_repository.h"

#include <QPointer>

namespace tavrik {

QCoro::Task<QList<MemoryFact>> MemoryController::build(Ref ref)
{
    const std::shared_ptr<const MemoryRepository> repository = ref.watch(memoryRepositoryProvider);
    auto reading = repository->fetchAll();
    co_return co_await std::move(reading);
}

QCoro::Task<> MemoryController::refresh()
{
    QPointer self(this);
    const quint64 generation = ++m_generation;
    setState(AsyncValue<QList<MemoryFact>>::loading());
    AsyncValue<QList<MemoryFact>> next;
    try {
        const std::shared_ptr<const MemoryRepository> repository =
            ref().read(memoryRepositoryProvider);
        auto reading = repository->fetchAll();
        next = AsyncValue<QList<MemoryFact>>::data(co_await std::move(reading));
    } catch (...) {
        next = AsyncValue<QList<MemoryFact>>::error(std::current_exception());
    }
    if (self && self->isActive() && self->m_generation == generation)
        self->setState(next);
}

QCoro::Task<> MemoryController::confirmFact(QString name)
{
    QPointer self(this);
    const std::shared_ptr<const MemoryRepository> repository = ref().read(memoryRepositoryProvider);
    std::optional<MemoryFact> confirmed;
    std::exception_ptr unconfirmed;
    try {
        auto call = repository->confirmFact(name);
        confirmed = co_await std::move(call);
    } catch (const UnconfirmedWriteFailure &) {
        unconfirmed = std::current_exception();
    }
    if (unconfirmed) {
        auto rereading = rereadAndRaise(self, unconfirmed);
        co_await std::move(rereading);
    } else if (self) {
        self->change(name, confirmed);
    }
}

QCoro::Task<> MemoryController::updateFact(QString name, QString text)
{
    QPointer self(this);
    const std::shared_ptr<const MemoryRepository> repository = ref().read(memoryRepositoryProvider);
    std::optional<MemoryFact> updated;
    std::exception_ptr unconfirmed;
    try {
        auto call = repository->updateFact(name, text);
        updated = co_await std::move(call);
    } catch (const UnconfirmedWriteFailure &) {
        unconfirmed = std::current_exception();
    }
    if (unconfirmed) {
        auto rereading = rereadAndRaise(self, unconfirmed);
        co_await std::move(rereading);
    } else if (self) {
        self->change(name, updated);
    }
}

QCoro::Task<> MemoryController::deleteFact(QString name)
{
    QPointer self(this);
    const std::shared_ptr<const MemoryRepository> repository = ref().read(memoryRepositoryProvider);
    std::exception_ptr unconfirmed;
    try {
        auto call = repository->deleteFact(name);
        co_await std::move(call);
    } catch (const UnconfirmedWriteFailure &) {
        unconfirmed = std::current_exception();
    }
    if (unconfirmed) {
        auto rereading = rereadAndRaise(self, unconfirmed);
        co_await std::move(rereading);
    } else if (self) {
        self->change(name, std::nullopt);
    }
}

QCoro::Task<> MemoryController::rereadAndRaise(QPointer<MemoryController> self,
                                               std::exception_ptr unconfirmed)
{
    // The change may have been made: the list shows what the server has now.
    if (self) {
        auto reading = self->refresh();
        co_await std::move(reading);
    }
    std::rethrow_exception(unconfirmed);
}

void MemoryController::change(const QString &name, const std::optional<MemoryFact> &replacement)
{
    if (!isActive())
        return;
    const AsyncValue<QList<MemoryFact>> current = state();
    const QList<MemoryFact> *facts = current.valueOrNull();
    if (!facts || current.isLoading() || current.hasError())
        return;
    QList<MemoryFact> next;
    next.reserve(facts->size());
    for (const MemoryFact &fact : *facts) {
        if (fact.name != name)
            next.append(fact);
        else if (replacement)
            next.append(*replacement);
    }
    setState(AsyncValue<QList<MemoryFact>>::data(std::move(next)));
}

NotifierProvider<MemoryController> memoryControllerProvider("memoryController");

} // namespace tavrik
