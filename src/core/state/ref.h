#pragma once

#include "core/state/container.h"
#include "core/state/element_base.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <stdexcept>

namespace tavrik {

// What a provider's build sees of the container. A Ref belongs to one computation: once the
// element is rebuilt or disposed, the Ref is stale and no longer registers dependencies.
class Ref
{
public:
    Ref(std::weak_ptr<ElementBase> element, int generation, Container *container)
        : m_element(std::move(element))
        , m_generation(generation)
        , m_container(container)
    {
    }

    Container &container() const { return *m_container; }

    // The value, and a rebuild of this element whenever it changes.
    template<typename P> auto watch(const P &provider)
    {
        auto dependency = dependencyOf(provider);
        if (auto self = current())
            self->addDependency(dependency);
        return P::valueOf(*dependency);
    }

    // Like watch, but waits until an async provider has settled.
    template<typename P> QCoro::Task<typename P::Data> watchFuture(const P &provider)
    {
        auto dependency = dependencyOf(provider);
        if (auto self = current())
            self->addDependency(dependency);
        return Container::settledValue<P>(dependency);
    }

    // The value without a dependency.
    template<typename P> auto read(const P &provider) { return m_container->read(provider); }

    template<typename P> QCoro::Task<typename P::Data> readFuture(const P &provider)
    {
        return m_container->future(provider);
    }

    template<typename P> auto &notifier(const P &provider)
    {
        return m_container->notifier(provider);
    }

    // A listen that ends when this computation does.
    template<typename P, typename F>
    void listen(const P &provider, F callback, bool fireImmediately = false)
    {
        auto self = current();
        if (!self)
            return;
        auto subscription = std::make_shared<Subscription>(
            m_container->listen(provider, std::move(callback), fireImmediately));
        self->addOwnedCleanup([subscription] { subscription->cancel(); });
    }

    // Runs when this computation ends: before a rebuild, or at disposal.
    void onDispose(std::function<void()> cleanup)
    {
        if (auto self = current())
            self->addOwnedCleanup(std::move(cleanup));
        else
            cleanup();
    }

    void invalidateSelf();

    // False once the element was rebuilt or disposed: a late result must change nothing.
    bool isCurrent() const { return current() != nullptr; }

private:
    // A provider still being built that is watched again is a dependency cycle.
    template<typename P> auto dependencyOf(const P &provider)
    {
        auto dependency = m_container->elementOf(provider);
        if (dependency->isBuilding())
            throw std::logic_error("dependency cycle through provider " +
                                   dependency->name().toStdString());
        return dependency;
    }

    std::shared_ptr<ElementBase> current() const
    {
        auto self = m_element.lock();
        if (!self || self->isDisposed() || self->generation() != m_generation)
            return nullptr;
        return self;
    }

    std::weak_ptr<ElementBase> m_element;
    int m_generation;
    Container *m_container;
};

} // namespace tavrik
