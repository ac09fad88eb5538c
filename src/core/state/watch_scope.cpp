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
    m_renderScheduled = false;
    m_watchedThisRender.clear();
    m_render();
    m_rendering = false;
    std::erase_if(m_subscriptions,
                  [this](const auto &entry) { return !m_watchedThisRender.contains(entry.first); });
}

void WatchScope::scheduleRender()
{
    if (m_renderScheduled)
        return;
    m_renderScheduled = true;
    QMetaObject::invokeMethod(this, &WatchScope::render, Qt::QueuedConnection);
}

} // namespace tavrik
