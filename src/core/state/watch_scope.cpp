/*
 * Runs a render function and keeps the subscriptions in step with what that run watched. A change
 * queues one render; when its turn comes, it is either made or, under a hold, left as a stale mark
 * for catchUp().
 */
#include "core/state/watch_scope.h"

#include <QMetaObject>

namespace tavrik {

WatchScope::WatchScope(Container &container, QObject *owner, std::function<void()> render)
    : QObject(owner)
    , m_container(container)
    , m_render(std::move(render))
{
}

void WatchScope::render()
{
    if (m_rendering)
        return;
    m_rendering = true;
    // Cleared before m_render(), so a change during it can queue another render.
    m_renderScheduled = false;
    m_stale = false;
    m_watchedThisRender.clear();
    m_render();
    m_rendering = false;
    // Pruned only afterwards, so a provider watched again keeps its subscription without a gap.
    std::erase_if(m_subscriptions,
                  [this](const auto &entry) { return !m_watchedThisRender.contains(entry.first); });
}

void WatchScope::scheduleRender()
{
    if (m_renderScheduled)
        return;
    m_renderScheduled = true;
    QMetaObject::invokeMethod(this, &WatchScope::renderScheduled, Qt::QueuedConnection);
}

void WatchScope::renderScheduled()
{
    if (!m_renderScheduled)
        return; // rendered meanwhile
    if (m_held && m_held()) {
        m_renderScheduled = false;
        m_stale = true;
        return;
    }
    render();
}

void WatchScope::holdRendersWhile(std::function<bool()> held)
{
    m_held = std::move(held);
}

void WatchScope::catchUp()
{
    if (m_stale)
        render();
}

} // namespace tavrik
