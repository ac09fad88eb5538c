#pragma once

#include "core/state/container.h"
#include "core/state/provider.h"
#include "core/state/ref.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <type_traits>

namespace tavrik {

// Runs one command of an order section: takes the section's repository of this moment, awaits
// the operation on it and, once that succeeded, invalidates the section's value (when the
// container is still there). A failure passes through unchanged and invalidates nothing. The
// repository lives in this coroutine's frame for as long as the operation runs.
template<typename Repository, typename Operation, typename Member>
std::invoke_result_t<Operation, const Repository &>
runSectionCommand(QPointer<Container> container, const Provider<Repository> *repositoryProvider,
                  Operation operation, Member value)
{
    if (!container)
        throw ProviderDisposed("an order section's command outlived its container");
    const Repository repository = container->read(*repositoryProvider);
    auto request = operation(repository);
    auto result = co_await std::move(request);
    if (container)
        container->invalidate(value);
    co_return result;
}

} // namespace tavrik
