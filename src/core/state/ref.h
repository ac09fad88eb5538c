#pragma once

#include "core/state/container.h"
#include "core/state/element_base.h"

#include <QCoro/QCoroTask>
#include <QPointer>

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

    // The container, while the element is alive in it; a build that resumes after its element
    // was disposed (or its container destroyed) gets ProviderDisposed, which ends it quietly.
    Container &container() const { return live(); }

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
    template<typename P> auto read(const P &provider) { return live().read(provider); }

    template<typename P> QCoro::Task<typename P::Data> readFuture(const P &provider)
    {
        return live().future(provider);
    }

    template<typename P> auto &notifier(const P &provider) { return live().notifier(provider); }

    // A listen that ends when this computation does.
    template<typename P, typename F>
    void listen(const P &provider, F callback, bool fireImmediately = false)
    {
        auto self = current();
        if (!self)
            return;
        auto subscription = std::make_shared<Subscription>(
            live().listen(provider, std::move(callback), fireImmediately));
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
        auto dependency = live().elementOf(provider);
        if (dependency->isBuilding())
            throw std::logic_error("dependency cycle through provider " +
                                   dependency->name().toStdString());
        return dependency;
    }

    Container &live() const
    {
        auto self = m_element.lock();
        if (!m_container || !self || self->isDisposed())
            throw ProviderDisposed("a provider's computation outlived its element");
        return *m_container;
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
    QPointer<Container> m_container;
};

} // namespace tavrik
