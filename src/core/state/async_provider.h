#pragma once

#include "core/state/async_element.h"
#include "core/state/container.h"
#include "core/state/provider_base.h"

namespace tavrik {

// A value computed by a coroutine; read as an AsyncValue, awaited with Container::future.
// The build must be a free function or a lambda without captures: it runs as a coroutine
// that may outlive the function object that started it.
template<typename T> class AsyncProvider : public ProviderBase
{
public:
    using Data = T;
    using Element = AsyncElement<T>;
    using Build = typename Element::Build;

    AsyncProvider(QString name, Build build, Lifetime lifetime = Lifetime::KeepAlive)
        : ProviderBase(std::move(name), lifetime)
        , m_build(std::move(build))
    {
    }
    AsyncProvider(ProviderId id, QString name, Build build, Lifetime lifetime)
        : ProviderBase(std::move(id), std::move(name), lifetime)
        , m_build(std::move(build))
    {
    }

    static AsyncValue<T> valueOf(Element &element) { return element.state(); }
    static const AsyncValue<T> &stateOf(Element &element) { return element.state(); }

    std::shared_ptr<ElementBase> createElement(Container &container) const override
    {
        return std::make_shared<Element>(container, id(), name(), isAutoDispose(), m_build);
    }

    Override overrideWith(Build build) const
    {
        return {id(), false,
                [build, name = name(), lifetime = lifetime()](Container &c, const ProviderId &id) {
                    return AsyncProvider(id, name, build, lifetime).createElement(c);
                }};
    }
    Override overrideWithValue(T value) const
    {
        return overrideWith([value](Ref) -> QCoro::Task<T> { co_return T(value); });
    }

    template<typename Key, typename FamilyBuild>
    static Build bindKey(const FamilyBuild &build, const Key &key)
    {
        return [build, key](Ref ref) { return build(std::move(ref), key); };
    }

private:
    Build m_build;
};

} // namespace tavrik
