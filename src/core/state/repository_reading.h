#pragma once

#include "core/state/ref.h"

#include <QCoro/QCoroTask>

#include <utility>

namespace tavrik {

namespace repositoryReading {

template<typename Method> struct Result;
template<typename Repository, typename T> struct Result<QCoro::Task<T> (Repository::*)() const>
{
    using Data = T;
};

} // namespace repositoryReading

// The build of an async provider that shows what one method of a repository reads: it watches
// the repository's provider, so it reads again when the session brings another repository, and
// awaits the method. A function rather than a capturing lambda, as a build must be; use it as
// `readRepository<&fooRepositoryProvider, &FooRepository::fetchBars>`.
template<auto *repositoryProvider, auto method>
QCoro::Task<typename repositoryReading::Result<decltype(method)>::Data> readRepository(Ref ref)
{
    const auto repository = ref.watch(*repositoryProvider);
    auto reading = ((*repository).*method)();
    co_return co_await std::move(reading);
}

} // namespace tavrik
