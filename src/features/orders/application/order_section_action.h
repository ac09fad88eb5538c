#pragma once

#include "core/state/container.h"
#include "core/state/provider.h"
#include "core/state/ref.h"
#include "core/state/settle.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <exception>
#include <optional>
#include <type_traits>

namespace tavrik {

// Runs one command of an order section: takes the section's repository of this moment and
// awaits the operation on it. Whatever its outcome (a command whose connection broke may have
// been carried out), it then reads the section's value again (when the container is still
// there) and ends only once that read has landed, so a control that sent it stays busy until
// the section shows what the server holds. The result or the failure then passes through
// unchanged. The repository lives in this coroutine's frame for as long as the operation runs.
template<typename Repository, typename Operation, typename Member>
std::invoke_result_t<Operation, const Repository &>
runSectionCommand(QPointer<Container> container, const Provider<Repository> *repositoryProvider,
                  Operation operation, Member value)
{
    if (!container)
        throw ProviderDisposed("an order section's command outlived its container");
    const Repository repository = container->read(*repositoryProvider);
    auto running = rereadAfter(container, operation(repository), value);
    co_return co_await std::move(running);
}

} // namespace tavrik
