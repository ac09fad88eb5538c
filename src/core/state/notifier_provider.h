/*
 * Describes an element whose state is owned by a notifier object, choosing the synchronous or
 * asynchronous element type at compile time from N's base class. The descriptor holds only a
 * factory; createElement hands it to the element, whose slot calls it at the first build and keeps
 * the object across rebuilds, so fields of N survive while build() runs again.
 */
#pragma once

#include "core/state/async_notifier.h"
#include "core/state/container.h"
#include "core/state/notifier.h"
#include "core/state/notifier_element.h"
#include "core/state/provider_base.h"

#include <memory>
#include <type_traits>

namespace tavrik {

template<typename N>
concept AsyncNotifierType = std::is_base_of_v<AsyncNotifier<typename N::State>, N>;

// Provides a notifier N (a Notifier<S> or an AsyncNotifier<S>): read gives its state,
// Container::notifier gives the object for calling its methods.
template<typename N> class NotifierProvider : public ProviderBase
{
public:
    static constexpr bool isAsync = AsyncNotifierType<N>;
    using State = typename N::State;
    using Data = State;
    using Element = std::conditional_t<isAsync, AsyncNotifierElement<N>, NotifierElement<N>>;
    using Build = typename Element::Factory;

    explicit NotifierProvider(QString name, Lifetime lifetime = Lifetime::KeepAlive,
                              Dependents dependents = Dependents::Follow)
        : NotifierProvider(
              std::move(name), [] { return std::make_unique<N>(); }, lifetime, dependents)
    {
    }
    NotifierProvider(QString name, Build factory, Lifetime lifetime = Lifetime::KeepAlive,
                     Dependents dependents = Dependents::Follow)
        : ProviderBase(std::move(name), lifetime, dependents)
        , m_factory(std::move(factory))
    {
    }
    // Takes a ready-made id, for family members and overrides; Dependents stays Follow here.
    NotifierProvider(ProviderId id, QString name, Build factory, Lifetime lifetime)
        : ProviderBase(std::move(id), std::move(name), lifetime)
        , m_factory(std::move(factory))
    {
    }

    // The branch not chosen is discarded at compile time, so the two element types may return
    // different types. Plain auto returns a copy, never a reference into the element.
    static auto valueOf(Element &element)
    {
        if constexpr (isAsync)
            return element.state();
        else
            return element.value();
    }
    static const auto &stateOf(Element &element) { return element.state(); }
    // Needs an element that has been built and not yet released: its slot is empty before the
    // first build and again after releaseValue().
    static N &notifierOf(Element &element) { return element.notifier(); }

    std::shared_ptr<ElementBase> createElement(Container &container) const override
    {
        return std::make_shared<Element>(container, id(), name(), isAutoDispose(), m_factory);
    }

    // Tests replace a notifier with a fake of the same type.
    Override overrideWith(Build factory) const
    {
        return {
            id(), false,
            [factory, name = name(), lifetime = lifetime()](Container &c, const ProviderId &id) {
                // The temporary provider can die right after this call, as the element takes its
                // own id, name and factory.
                return NotifierProvider(id, name, factory, lifetime).createElement(c);
            }};
    }

    template<typename Key, typename FamilyBuild>
    static Build bindKey(const FamilyBuild &factory, const Key &key)
    {
        // Factory and key are captured by value because the call comes later, at the element's
        // first build.
        return [factory, key] { return factory(key); };
    }

private:
    Build m_factory;
};

} // namespace tavrik
