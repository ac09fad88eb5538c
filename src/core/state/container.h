#pragma once

#include "core/state/element_base.h"
#include "core/state/provider_id.h"
#include "core/state/subscription.h"
#include "core/time/one_shot_timers.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace tavrik {

class ProviderBase;

// Given how many retries were made and the error, the delay before the next attempt or none.
using RetryFunction =
    std::function<std::optional<std::chrono::milliseconds>(int retryCount, std::exception_ptr)>;

// Replaces how one provider (or every member of a family) is built in a container.
struct Override
{
    ProviderId id;
    bool wholeFamily = false;
    std::function<std::shared_ptr<ElementBase>(Container &, const ProviderId &)> create;
};

// Raised by an async read whose provider was disposed before it settled.
class ProviderDisposed : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The app-state container: creates providers' elements at first read, keeps them while they are
// watched (or for the whole run), rebuilds dependents on change, and applies overrides and retry.
class Container : public QObject
{
    Q_OBJECT
public:
    explicit Container(std::vector<Override> overrides = {}, RetryFunction retry = {},
                       QObject *parent = nullptr);
    ~Container() override;

    // The current value; creates the element at first read. Does not keep auto-dispose ones.
    template<typename P> auto read(const P &provider)
    {
        auto element = elementOf(provider);
        element->scheduleDisposeIfUnused();
        return P::valueOf(*element);
    }

    // The notifier object behind a notifier provider.
    template<typename P> auto &notifier(const P &provider)
    {
        return P::notifierOf(*elementOf(provider));
    }

    // Calls back with the new value whenever it changes; with (previous, next) when the
    // callback takes two arguments. Keeps the element alive while subscribed.
    template<typename P, typename F>
    Subscription listen(const P &provider, F callback, bool fireImmediately = false)
    {
        using V = decltype(P::valueOf(std::declval<typename P::Element &>()));
        auto element = elementOf(provider);
        auto last = std::make_shared<std::optional<V>>();
        auto current = [weak = std::weak_ptr(element)]() -> std::optional<V> {
            auto e = weak.lock();
            if (!e)
                return std::nullopt;
            try {
                return P::valueOf(*e);
            } catch (...) {
                return std::nullopt; // a failed plain provider has no value to report
            }
        };
        *last = current();
        auto notify = [callback, last, current]() mutable {
            auto next = current();
            if (!next)
                return;
            auto previous = std::exchange(*last, next);
            if constexpr (std::is_invocable_v<F, const std::optional<V> &, const V &>)
                callback(previous, *next);
            else
                callback(*next);
        };
        const int id = element->addListener(notify);
        if (fireImmediately && last->has_value()) {
            if constexpr (std::is_invocable_v<F, const std::optional<V> &, const V &>)
                callback(std::nullopt, **last);
            else
                callback(**last);
        }
        return Subscription([weak = std::weak_ptr(element), id] {
            if (auto e = weak.lock())
                e->removeListener(id);
        });
    }

    // Waits until an async provider has settled and returns its value (or raises its error).
    template<typename P> auto future(const P &provider) -> QCoro::Task<typename P::Data>
    {
        auto element = elementOf(provider);
        auto keepAlive = listen(provider, [](const auto &) {});
        co_return co_await settledValue<P>(element);
    }

    // Drops the state; watched elements are computed again at once.
    void invalidate(const ProviderBase &provider);
    // Invalidates every member of a family.
    void invalidateFamily(const void *family);
    template<typename P> auto refresh(const P &provider)
    {
        invalidate(provider);
        return read(provider);
    }

    bool exists(const ProviderBase &provider) const;
    const RetryFunction &retryFunction() const { return m_retry; }
    // What waits out the delays the retry function gives: precise Qt timers unless a test puts
    // timers of its own in place (before the first read).
    void setRetryTimers(OneShotTimers timers) { m_retryTimers = std::move(timers); }
    const OneShotTimers &retryTimers() const { return m_retryTimers; }

    // For the typed providers and Ref: the element, created and mounted when missing.
    template<typename P> std::shared_ptr<typename P::Element> elementOf(const P &provider)
    {
        return std::static_pointer_cast<typename P::Element>(obtain(provider));
    }

    template<typename P>
    static QCoro::Task<typename P::Data> settledValue(std::shared_ptr<ElementBase> element)
    {
        for (;;) {
            if (element->isDisposed())
                throw ProviderDisposed("provider " + element->name().toStdString() +
                                       " was disposed while loading");
            auto state = P::stateOf(static_cast<typename P::Element &>(*element));
            if (!state.isLoading())
                co_return state.requireValue();
            // Awaited by name: g++ 12 destroys a braced awaiter temporary twice.
            SettleAwaiter settled{element.get()};
            co_await settled;
        }
    }

private:
    friend class ElementBase;

    struct SettleAwaiter
    {
        ElementBase *element;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) { element->addSettleWaiter(handle); }
        void await_resume() const noexcept {}
    };

    std::shared_ptr<ElementBase> obtain(const ProviderBase &provider);
    const Override *overrideFor(const ProviderId &id) const;
    void disposeElement(const std::shared_ptr<ElementBase> &element);

    std::vector<Override> m_overrides;
    RetryFunction m_retry;
    OneShotTimers m_retryTimers = preciseTimers();
    std::unordered_map<ProviderId, std::shared_ptr<ElementBase>, ProviderIdHash> m_elements;
    std::vector<ProviderId> m_creationOrder;
    bool m_destroying = false;
};

} // namespace tavrik
