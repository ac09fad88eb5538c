#pragma once

#include "core/state/container.h"

#include <QCoro/QCoroTask>

#include <array>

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

} // namespace tavrik
