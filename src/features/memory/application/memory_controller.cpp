/*
 * Keeps the remembered facts as asynchronous state and lets writes alter it only once the server
 * has answered. Each write method takes the current repository, wraps its call so that it yields
 * an optional fact, and gives it to `applyAnswer`, which passes the result to `change`: a fact
 * replaces the held one, no value removes it. A write whose outcome is unknown leads to a fresh
 * read of the list instead, and the failure is raised after that.
 */
#include "features/memory/application/memory_controller.h"

#include "core/api/frappe_exception.h"
#include "features/memory/data/memory_repository.h"

#include <QPointer>

#include <exception>
#include <optional>

namespace tavrik {

namespace {

QCoro::Task<std::optional<MemoryFact>> replacedBy(QCoro::Task<MemoryFact> call)
{
    co_return co_await std::move(call);
}

QCoro::Task<std::optional<MemoryFact>> removed(QCoro::Task<> call)
{
    co_await std::move(call);
    co_return std::nullopt;
}

} // namespace

QCoro::Task<QList<MemoryFact>> MemoryController::build(Ref ref)
{
    // Watched, not just read: a new repository makes this list build again. The shared pointer in
    // this frame keeps the old one alive until its call ends.
    const std::shared_ptr<const MemoryRepository> repository = ref.watch(memoryRepositoryProvider);
    auto reading = repository->fetchAll();
    co_return co_await std::move(reading);
}

QCoro::Task<> MemoryController::refresh()
{
    // The facts shown stay while they are read again, and when that fails; none shows loading.
    // The repository lives in the reading while its call runs.
    return refreshWith(
        [repository = ref().read(memoryRepositoryProvider)] { return repository->fetchAll(); },
        listRefreshing());
}

QCoro::Task<> MemoryController::confirmFact(QString name)
{
    // The repository lives in this frame while its call runs.
    const std::shared_ptr<const MemoryRepository> repository = ref().read(memoryRepositoryProvider);
    auto applying = applyAnswer(name, replacedBy(repository->confirmFact(name)));
    co_await std::move(applying);
}

QCoro::Task<> MemoryController::updateFact(QString name, QString text)
{
    const std::shared_ptr<const MemoryRepository> repository = ref().read(memoryRepositoryProvider);
    auto applying = applyAnswer(name, replacedBy(repository->updateFact(name, text)));
    co_await std::move(applying);
}

QCoro::Task<> MemoryController::deleteFact(QString name)
{
    const std::shared_ptr<const MemoryRepository> repository = ref().read(memoryRepositoryProvider);
    auto applying = applyAnswer(name, removed(repository->deleteFact(name)));
    co_await std::move(applying);
}

QCoro::Task<> MemoryController::applyAnswer(QString name,
                                            QCoro::Task<std::optional<MemoryFact>> write)
{
    // The controller can be destroyed while the write is awaited, so every use after the wait goes
    // through this pointer.
    QPointer self(this);
    std::optional<MemoryFact> replacement;
    // `co_await` is not allowed inside a catch handler, so the exception is kept here and the list
    // is read again below. Other failures leave through the `co_await` with the list untouched.
    std::exception_ptr unconfirmed;
    try {
        replacement = co_await std::move(write);
    } catch (const UnconfirmedWriteFailure &) {
        unconfirmed = std::current_exception();
    }
    if (!unconfirmed) {
        if (self)
            self->change(name, replacement);
        co_return;
    }
    // The change may have been made: the list shows what the server has now.
    if (self) {
        auto reading = self->refresh();
        co_await std::move(reading);
    }
    // Reached even when the controller is gone, so the caller still learns that the write is
    // unconfirmed.
    std::rethrow_exception(unconfirmed);
}

void MemoryController::change(const QString &name, const std::optional<MemoryFact> &replacement)
{
    if (!isActive())
        return;
    const AsyncValue<QList<MemoryFact>> current = state();
    const QList<MemoryFact> *facts = current.valueOrNull();
    // Storing plain data now would replace the loading or error state with a finished one.
    if (!facts || current.isLoading() || current.hasError())
        return;
    QList<MemoryFact> next;
    next.reserve(facts->size());
    // With facts a, b, c and the name b, a replacement gives a, b', c and no replacement gives a,
    // c. An unknown name gives the same list again.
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
