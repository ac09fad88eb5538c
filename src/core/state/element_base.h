#pragma once

#include "core/state/provider_id.h"
#include "core/time/one_shot_timers.h"

#include <QString>

#include <chrono>
#include <coroutine>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace tavrik {

class Container;
class Ref;

// One provider's live state inside a container: its value, who depends on it, who listens,
// and what it depends on. Typed subclasses hold the value; this class holds the graph.
class ElementBase : public std::enable_shared_from_this<ElementBase>
{
public:
    ElementBase(Container &container, ProviderId id, QString name, bool autoDispose);
    virtual ~ElementBase();
    ElementBase(const ElementBase &) = delete;
    ElementBase &operator=(const ElementBase &) = delete;

    const ProviderId &id() const { return m_id; }
    const QString &name() const { return m_name; }
    Container &container() const { return m_container; }
    int generation() const { return m_generation; }
    bool isDisposed() const { return m_disposed; }
    bool isBuilding() const { return m_building; }
    bool hasWatchers() const { return !m_listeners.empty() || !m_dependents.empty(); }

    // First computation, right after the container has registered the element.
    void mount();
    // Recompute now when someone watches; otherwise drop the state until the next read.
    void invalidate();
    void dispose();

    int addListener(std::function<void()> listener);
    void removeListener(int id);

    void addDependency(const std::shared_ptr<ElementBase> &dependency);
    void addOwnedCleanup(std::function<void()> cleanup);

    // Keeps an async read's coroutine until the element settles (or goes away).
    void addSettleWaiter(std::coroutine_handle<> waiter);

    // Auto-dispose elements, and elements holding a failure, that nobody watches go away on the
    // next event-loop turn.
    void scheduleDisposeIfUnused();

    // Whether this element's changes start the elements built from it afresh.
    void setStartsDependentsAfresh(bool afresh) { m_startsDependentsAfresh = afresh; }

protected:
    // Whether the build running now asks the same question again (an invalidation, a retry), so
    // that what is held still answers it; false when what it is computed from changed.
    bool isRefresh() const { return m_refresh; }
    // Whether the state holds a failure: such an element goes once nobody watches it, whatever
    // its lifetime, so that a page opened again reads again.
    virtual bool holdsFailure() const { return false; }

    // Computes the value. Returns whether the published value changed.
    virtual bool build(Ref ref) = 0;
    // Forgets the value when the element is disposed.
    virtual void releaseValue() {}
    // Before a build that starts afresh: forgets what an earlier build left (an async value kept
    // while reloading, an error). Returns whether that changed what readers see.
    virtual bool forgetPreviousValue() { return false; }
    // Whether a build that starts afresh waits for the next event-loop turn: true for builds that
    // read from elsewhere, so that nothing is read for a screen the change is closing.
    virtual bool buildsAfreshLater() const { return false; }

    // Tells listeners and rebuilds dependents; deferred while this element is building.
    void publish();
    // Asks the container's retry function; schedules a rebuild and returns true when it says so.
    bool scheduleRetry(std::exception_ptr error);
    void resetRetries() { m_retryCount = 0; }
    void wakeSettleWaiters();

private:
    void runBuild(bool refresh = false);
    bool goesWhenUnwatched() const;
    void rebuildForDependency();
    // Drops the elements built from this one that nothing needs and marks the others to be
    // rebuilt without their previous value; answers everything it reached.
    std::vector<std::shared_ptr<ElementBase>> startDependentsAfresh();
    // On the turn after such a change: drops what is no longer needed, builds what waited.
    static void finishAfresh(const std::vector<std::weak_ptr<ElementBase>> &reached);
    bool isNeeded(std::map<const ElementBase *, bool> &known) const;
    void releaseDependencies();
    void removeDependent(ElementBase *dependent);

    Container &m_container;
    ProviderId m_id;
    QString m_name;
    bool m_autoDispose;

    int m_generation = 0;
    int m_retryCount = 0;
    std::unique_ptr<OneShotTimer> m_retryTimer; // the wait before the next attempt
    bool m_building = false;
    bool m_refresh = false;
    bool m_mounted = false;
    bool m_rebuildRequested = false;
    bool m_publishRequested = false;
    bool m_disposed = false;
    bool m_disposeScheduled = false;
    bool m_startsDependentsAfresh = false;
    bool m_afreshPending = false;
    bool m_afreshWaiting = false;

    int m_nextListenerId = 0;
    std::map<int, std::function<void()>> m_listeners;
    std::vector<std::weak_ptr<ElementBase>> m_dependencies;
    std::vector<std::weak_ptr<ElementBase>> m_dependents;
    std::vector<std::function<void()>> m_cleanups;
    std::vector<std::coroutine_handle<>> m_settleWaiters;
};

} // namespace tavrik
