#pragma once

#include "core/state/container.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <array>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace tavrik {

// Waits until the async provider has settled, whatever it settled to. Taken by value: a family
// member is often a temporary of the caller's.
template<typename P> QCoro::Task<> settleRead(Container &container, P provider)
{
    try {
        auto value = container.future(provider);
        co_await std::move(value);
    } catch (...) {
        // The provider shows its own failure; the write that invalidated it is over either way.
    }
}

// Waits until each provider has settled: what a write invalidated has landed (or failed) before
// the control that sent it takes a press again.
template<typename... P> QCoro::Task<> settleReads(Container &container, P... providers)
{
    // All started at once (tasks start eagerly), then waited for in turn.
    std::array<QCoro::Task<>, sizeof...(P)> waits{settleRead(container, std::move(providers))...};
    for (QCoro::Task<> &wait : waits)
        co_await std::move(wait);
}

// Awaits a write, then, whatever its outcome (a write whose connection broke may have been
// carried out), reads the providers again and waits until they have settled; then returns the
// write's result or raises its failure. Nothing is read again once the container is gone.
template<typename T, typename... P>
QCoro::Task<T> rereadAfter(QPointer<Container> container, QCoro::Task<T> write, P... providers)
{
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> result;
    std::exception_ptr failure;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(write);
            result = true;
        } else {
            result.emplace(co_await std::move(write));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (container) {
        (container->invalidate(providers), ...);
        QCoro::Task<> settling = settleReads(*container, std::move(providers)...);
        co_await std::move(settling);
    }
    if (failure)
        std::rethrow_exception(failure);
    if constexpr (!std::is_void_v<T>)
        co_return std::move(*result);
}

} // namespace tavrik
