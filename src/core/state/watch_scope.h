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
// A widget that shows nothing for a while (a page under another) may hold those renders back:
// the scope then only notes that it is stale, and renders once when asked to catch up.
class WatchScope : public QObject
{
    Q_OBJECT
public:
    WatchScope(Container &container, QObject *owner, std::function<void()> render);

    Container &container() const { return m_container; }

    // Renders now; the providers watched during this render are kept, the others released.
    void render();
    // Renders on the event loop's next turn, once however often it is asked in this one, or, while
    // renders are held, once they are no longer.
    void scheduleRender();

    // While `held` answers true, the renders that watched changes ask for are not made; the scope
    // notes that it is stale instead. Subscriptions stay as the last render left them.
    void holdRendersWhile(std::function<bool()> held);
    // Renders when a change waited for the hold to end; nothing otherwise.
    void catchUp();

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
    void renderScheduled();

    Container &m_container;
    std::function<void()> m_render;
    std::function<bool()> m_held;
    std::unordered_map<ProviderId, Subscription, ProviderIdHash> m_subscriptions;
    std::unordered_set<ProviderId, ProviderIdHash> m_watchedThisRender;
    bool m_renderScheduled = false;
    bool m_rendering = false;
    bool m_stale = false;
};

} // namespace tavrik
