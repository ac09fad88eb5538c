#pragma once

#include "core/state/container.h"
#include "core/state/subscription.h"

#include <QObject>

#include <functional>
#include <unordered_map>
#include <unordered_set>

namespace tavrik {

// How a widget watches providers. Owned by the widget (as a child), it calls the widget's render
// function once per event-loop turn in which something it watched changed; providers that the
// last render no longer watched are released, and everything is released with the widget.
class WatchScope : public QObject
{
    Q_OBJECT
public:
    WatchScope(Container &container, QObject *owner, std::function<void()> render);

    Container &container() const { return m_container; }

    // Renders now; the providers watched during this render are kept, the others released.
    void render();

    template<typename P> auto watch(const P &provider)
    {
        const ProviderId &id = provider.id();
        m_watchedThisRender.insert(id);
        if (!m_subscriptions.contains(id))
            m_subscriptions.emplace(
                id, m_container.listen(provider, [this](const auto &) { scheduleRender(); }));
        return m_container.read(provider);
    }

    template<typename P> auto &notifier(const P &provider)
    {
        watch(provider);
        return m_container.notifier(provider);
    }

private:
    void scheduleRender();

    Container &m_container;
    std::function<void()> m_render;
    std::unordered_map<ProviderId, Subscription, ProviderIdHash> m_subscriptions;
    std::unordered_set<ProviderId, ProviderIdHash> m_watchedThisRender;
    bool m_renderScheduled = false;
    bool m_rendering = false;
};

} // namespace tavrik
