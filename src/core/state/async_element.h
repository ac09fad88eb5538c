#pragma once

#include "core/state/async_value.h"
#include "core/state/element_base.h"
#include "core/state/ref.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace tavrik {

// The element of an asynchronous provider. A build that finishes after the element was rebuilt
// or disposed is dropped; a failure is retried by the container's policy while the state stays
// loading, and only the last failure of a streak is published.
template<typename T> class AsyncElement : public ElementBase
{
public:
    using Build = std::function<QCoro::Task<T>(Ref)>;

    AsyncElement(Container &container, ProviderId id, QString name, bool autoDispose, Build build)
        : ElementBase(container, std::move(id), std::move(name), autoDispose)
        , m_build(std::move(build))
    {
    }

    const AsyncValue<T> &state() const { return m_state; }

    void setState(AsyncValue<T> state)
    {
        m_state = std::move(state);
        publish();
        if (!m_state.isLoading())
            wakeSettleWaiters();
    }

protected:
    virtual QCoro::Task<T> startBuild(Ref ref) { return m_build(ref); }

    bool build(Ref ref) override
    {
        // A retry is already loading: nothing new to tell until it settles.
        const bool wasLoading = m_state.isLoading();
        // Asked again, a value held still answers (and stays shown under a failure); without one
        // the failure stays until the answer. A changed dependency asks another question.
        if (!isRefresh())
            m_state = m_state.reloading();
        else if (!wasLoading)
            m_state = m_state.hasValue() ? m_state.refreshing() : m_state.reloading();
        try {
            complete(startBuild(ref), weak_from_this(), generation());
        } catch (...) {
            settle(std::nullopt, std::current_exception());
        }
        return !wasLoading;
    }

    void releaseValue() override { m_state = AsyncValue<T>::loading(); }

    bool forgetPreviousValue() override
    {
        const bool shown = m_state.hasValue() || m_state.hasError() || !m_state.isLoading();
        m_state = AsyncValue<T>::loading();
        return shown;
    }

    bool buildsAfreshLater() const override { return true; }

    bool holdsFailure() const override { return m_state.hasError(); }

private:
    static QCoro::Task<> complete(QCoro::Task<T> task, std::weak_ptr<ElementBase> weak,
                                  int generation)
    {
        std::optional<T> value;
        std::exception_ptr error;
        try {
            value.emplace(co_await std::move(task));
        } catch (...) {
            error = std::current_exception();
        }
        auto self = std::static_pointer_cast<AsyncElement>(weak.lock());
        if (!self || self->isDisposed() || self->generation() != generation)
            co_return;
        self->settle(std::move(value), error);
    }

    void settle(std::optional<T> value, std::exception_ptr error)
    {
        if (error) {
            if (scheduleRetry(error))
                return;
            m_state = m_state.withError(error);
        } else {
            resetRetries();
            m_state = AsyncValue<T>::data(std::move(*value));
        }
        publish();
        wakeSettleWaiters();
        // A failure that lands after its pages have gone goes too.
        scheduleDisposeIfUnused();
    }

    Build m_build;
    AsyncValue<T> m_state;
};

} // namespace tavrik
