/*
 * Runs the life of one node in the provider graph: build, publish, retry and disposal. runBuild
 * lets go of the old dependencies and calls the derived class's build; publish then passes a
 * change to the dependents first and to the listeners after them. The generation number rises with
 * each build and at disposal, so late asynchronous work can tell that it is out of date. Links
 * between elements are weak pointers, which is why code that may drop an element holds a shared
 * one while it runs.
 */
#include "core/state/element_base.h"

#include "core/state/container.h"
#include "core/state/ref.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <stdexcept>

namespace tavrik {

namespace {

void eraseExpiredOr(std::vector<std::weak_ptr<ElementBase>> &list, const ElementBase *target)
{
    // Expired entries go as well: an element whose first build failed is destroyed without dispose
    // and leaves its weak pointer here.
    std::erase_if(list, [target](const std::weak_ptr<ElementBase> &weak) {
        auto element = weak.lock();
        return !element || element.get() == target;
    });
}

} // namespace

ElementBase::ElementBase(Container &container, ProviderId id, QString name, bool autoDispose)
    : m_container(container)
    , m_id(std::move(id))
    , m_name(std::move(name))
    , m_autoDispose(autoDispose)
{
}

ElementBase::~ElementBase() = default;

void ElementBase::mount()
{
    runBuild();
    m_mounted = true;
}

void ElementBase::invalidate()
{
    if (m_disposed)
        return;
    // With nobody watching there is nothing to compute now; the next read creates a new element.
    if (!hasWatchers()) {
        m_container.disposeElement(shared_from_this());
        return;
    }
    m_retryCount = 0;
    runBuild(true);
}

void ElementBase::rebuildForDependency()
{
    if (m_disposed)
        return;
    // build is still on the stack, so the request is only noted. Three changes during one build
    // set the same flag and cost one extra round in runBuild.
    if (m_building) {
        m_rebuildRequested = true;
        return;
    }
    m_retryCount = 0;
    runBuild();
}

void ElementBase::runBuild(bool refresh)
{
    if (m_building)
        throw std::logic_error("provider " + m_name.toStdString() + " depends on itself");
    auto keepAlive = shared_from_this();
    m_afreshWaiting = false;
    do {
        m_rebuildRequested = false;
        // Raised before the cleanups run, so whatever they set off, an answer to the previous
        // build already counts as stale.
        ++m_generation;
        // Each build collects its dependencies anew, so one it no longer asks for stops causing
        // rebuilds. One it watches again survives the gap, because the check for unused elements
        // is queued.
        releaseDependencies();
        if (std::exchange(m_afreshPending, false)) {
            // Forgetting a shown value is a change in itself, to be published even if build
            // reports none.
            if (forgetPreviousValue())
                m_publishRequested = true;
            if (buildsAfreshLater()) {
                m_afreshWaiting = true; // built by finishAfresh, if still needed then
                if (m_publishRequested)
                    publish();
                return;
            }
        }
        // From here until build returns, publish and rebuildForDependency only set their flags,
        // which are acted on below.
        m_building = true;
        // A rebuild asked for while building comes from a changed dependency.
        m_refresh = std::exchange(refresh, false);
        bool changed = false;
        try {
            changed = build(Ref(weak_from_this(), m_generation, &m_container));
        } catch (...) {
            m_building = false;
            m_refresh = false;
            throw;
        }
        m_building = false;
        m_refresh = false;
        if (changed || m_publishRequested)
            publish();
    } while (m_rebuildRequested && !m_disposed);
}

void ElementBase::publish()
{
    if (m_building) {
        m_publishRequested = true;
        return;
    }
    m_publishRequested = false;
    // The first build has nobody to tell yet, unless something began watching while it ran.
    if (!m_mounted && !hasWatchers())
        return;
    auto keepAlive = shared_from_this();
    std::vector<std::shared_ptr<ElementBase>> afresh;
    // Must come before the dependents rebuild: each has to find its pending flag set when the
    // change reaches it.
    if (m_startsDependentsAfresh)
        afresh = startDependentsAfresh();
    // A copy, because a dependent that rebuilds takes itself out of m_dependents and may add
    // itself again. One that is reached by several paths can be rebuilt once for each.
    const auto dependents = m_dependents;
    for (const auto &weak : dependents) {
        if (auto dependent = weak.lock())
            dependent->rebuildForDependency();
    }
    // Those this change did not reach (their sources came out unchanged) keep what they have.
    for (const auto &element : afresh)
        element->m_afreshPending = false;
    // A listener may remove itself or others while being called.
    std::vector<int> ids;
    for (const auto &[id, listener] : m_listeners)
        ids.push_back(id);
    for (int id : ids) {
        auto it = m_listeners.find(id);
        if (it != m_listeners.end()) {
            // Copied out of the map, so the function outlives its entry if it removes itself while
            // running.
            auto listener = it->second;
            listener();
        }
    }
    if (!afresh.empty()) {
        // Queued after whatever the listeners just closed (a screen leaving goes with
        // deleteLater), so that only what is still needed on the next turn is read.
        std::vector<std::weak_ptr<ElementBase>> reached(afresh.begin(), afresh.end());
        QMetaObject::invokeMethod(
            &m_container, [reached] { finishAfresh(reached); }, Qt::QueuedConnection);
    }
}

// Gathers the dependents at every depth, marks those still needed and disposes the others at once.
// The pointers returned keep even the disposed ones alive until publish has finished with them.
std::vector<std::shared_ptr<ElementBase>> ElementBase::startDependentsAfresh()
{
    std::vector<std::shared_ptr<ElementBase>> reached;
    std::vector<ElementBase *> pending{this};
    while (!pending.empty()) {
        ElementBase *element = pending.back();
        pending.pop_back();
        // If B and C depend on this element and D on both, D is met twice but stored once.
        for (const auto &weak : element->m_dependents) {
            auto dependent = weak.lock();
            if (dependent &&
                std::find(reached.begin(), reached.end(), dependent) == reached.end()) {
                reached.push_back(dependent);
                pending.push_back(dependent.get());
            }
        }
    }
    std::map<const ElementBase *, bool> needed;
    for (const auto &element : reached)
        element->isNeeded(needed); // all judged before any is dropped
    for (const auto &element : reached) {
        if (element->m_disposed)
            continue;
        if (needed[element.get()])
            element->m_afreshPending = true;
        else
            m_container.disposeElement(element);
    }
    return reached;
}

// Judges the same elements again a turn later, when listeners may have gone. The unneeded ones are
// dropped before any build starts, whatever their lifetime setting, so no reading begins for them.
void ElementBase::finishAfresh(const std::vector<std::weak_ptr<ElementBase>> &reached)
{
    std::vector<std::shared_ptr<ElementBase>> alive;
    for (const auto &weak : reached) {
        if (auto element = weak.lock(); element && !element->m_disposed)
            alive.push_back(element);
    }
    std::map<const ElementBase *, bool> needed;
    for (const auto &element : alive)
        element->isNeeded(needed);
    for (const auto &element : alive) {
        if (!element->m_disposed && !needed[element.get()])
            element->m_container.disposeElement(element);
    }
    for (const auto &element : alive) {
        // runBuild clears m_afreshWaiting, so an element rebuilt in the meantime, by a refresh for
        // instance, is not built a second time here.
        if (!element->m_disposed && element->m_afreshWaiting)
            element->runBuild();
    }
}

// Looks for a listener here or on a dependent at any depth. If C watches B and B watches A, a
// listener on C makes all three needed; without it none is, although A and B still have
// dependents.
bool ElementBase::isNeeded(std::map<const ElementBase *, bool> &known) const
{
    if (auto found = known.find(this); found != known.end())
        return found->second;
    known[this] = false; // the graph has no cycles; this only guards against one
    bool needed = !m_listeners.empty();
    for (const auto &weak : m_dependents) {
        if (needed)
            break;
        if (auto dependent = weak.lock())
            needed = dependent->isNeeded(known);
    }
    known[this] = needed;
    return needed;
}

int ElementBase::addListener(std::function<void()> listener)
{
    const int id = m_nextListenerId++;
    m_listeners.emplace(id, std::move(listener));
    return id;
}

void ElementBase::removeListener(int id)
{
    // An id that is already gone, after dispose for instance, erases nothing and schedules
    // nothing.
    if (m_listeners.erase(id))
        scheduleDisposeIfUnused();
}

void ElementBase::addDependency(const std::shared_ptr<ElementBase> &dependency)
{
    if (dependency.get() == this)
        throw std::logic_error("provider " + m_name.toStdString() + " watches itself");
    // Watching the same provider twice in a build keeps a single link, so one change does not ask
    // for two rebuilds.
    for (const auto &weak : m_dependencies) {
        if (weak.lock() == dependency)
            return;
    }
    m_dependencies.push_back(dependency);
    dependency->m_dependents.push_back(weak_from_this());
}

void ElementBase::removeDependent(ElementBase *dependent)
{
    eraseExpiredOr(m_dependents, dependent);
    scheduleDisposeIfUnused();
}

void ElementBase::addOwnedCleanup(std::function<void()> cleanup)
{
    m_cleanups.push_back(std::move(cleanup));
}

void ElementBase::releaseDependencies()
{
    // Taken out before running, so a cleanup that registers another one does not disturb this
    // loop.
    auto cleanups = std::exchange(m_cleanups, {});
    for (auto &cleanup : cleanups)
        cleanup();
    auto dependencies = std::exchange(m_dependencies, {});
    for (const auto &weak : dependencies) {
        if (auto dependency = weak.lock())
            dependency->removeDependent(this);
    }
}

void ElementBase::addSettleWaiter(std::coroutine_handle<> waiter)
{
    m_settleWaiters.push_back(waiter);
}

void ElementBase::wakeSettleWaiters()
{
    // Resume on the next turn: the waiter must not run inside our own state change. Not tied to
    // the container, which may be on its way out: a waiter must learn that its element is gone.
    for (auto waiter : std::exchange(m_settleWaiters, {}))
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [waiter] { waiter.resume(); }, Qt::QueuedConnection);
}

bool ElementBase::scheduleRetry(std::exception_ptr error)
{
    const auto &retry = m_container.retryFunction();
    if (!retry || m_disposed)
        return false;
    // The policy is given the retries already made: after an invalidate, 0 at the first failure
    // and 1 if the retry fails too. No delay means giving up, and the caller publishes the error.
    const auto delay = retry(m_retryCount, error);
    if (!delay)
        return false;
    // Any rebuild before the timer fires raises the generation, and the timer then does nothing.
    const int generation = m_generation;
    m_retryTimer = m_container.retryTimers()(*delay, [weak = weak_from_this(), generation] {
        auto self = weak.lock();
        if (!self || self->m_disposed || self->m_generation != generation)
            return;
        ++self->m_retryCount;
        // Not invalidate, which would set the count back to 0 and restart the streak at each
        // attempt.
        self->runBuild(true);
    });
    return true;
}

bool ElementBase::goesWhenUnwatched() const
{
    // A failure never outlives the pages that met it: kept for the run, it would be shown again
    // (with no new reading) by the next page to open.
    return m_autoDispose || holdsFailure();
}

void ElementBase::scheduleDisposeIfUnused()
{
    if (!goesWhenUnwatched() || m_disposed || m_disposeScheduled || hasWatchers())
        return;
    m_disposeScheduled = true;
    QMetaObject::invokeMethod(
        &m_container,
        [weak = weak_from_this()] {
            auto self = weak.lock();
            if (!self)
                return;
            self->m_disposeScheduled = false;
            // Asked again because the turn in between may have brought a new watcher or replaced
            // the failure with a value.
            if (!self->m_disposed && !self->hasWatchers() && self->goesWhenUnwatched())
                self->m_container.disposeElement(self);
        },
        Qt::QueuedConnection);
}

void ElementBase::dispose()
{
    if (m_disposed)
        return;
    // Set before the cleanups, so that whatever they call finds the element closed and starts no
    // build or retry on it.
    m_disposed = true;
    ++m_generation;
    m_retryTimer.reset();
    releaseDependencies();
    m_listeners.clear();
    m_dependents.clear();
    releaseValue();
    // Waiters are resumed rather than forgotten: settledValue then sees the disposed element and
    // throws ProviderDisposed, where it would otherwise wait for good.
    wakeSettleWaiters();
}

} // namespace tavrik
