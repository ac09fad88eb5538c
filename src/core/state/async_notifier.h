#pragma once

#include "core/state/async_element.h"
#include "core/state/async_value.h"
#include "core/state/ref.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <exception>
#include <functional>
#include <optional>

namespace tavrik {

template<typename N> class NotifierSlot;
template<typename N> class AsyncNotifierElement;

// A notifier whose state is computed asynchronously (loading, data or error).
template<typename S> class AsyncNotifier : public QObject
{
public:
    using State = S;

    virtual QCoro::Task<S> build(Ref ref) = 0;

    AsyncValue<S> state() const { return m_element ? m_element->state() : AsyncValue<S>(); }
    void setState(AsyncValue<S> state)
    {
        if (m_element)
            m_element->setState(std::move(state));
    }
    bool isActive() const { return m_element != nullptr; }

protected:
    Ref &ref() { return *m_ref; }

    // The one way a notifier reads its state again (F5, a refresh action, after a write):
    // `meanwhile` is shown while `read` runs (as a rule the state held, refreshing: what is shown
    // stays); then its answer is shown, or its failure over what was shown. Only the newest
    // reading lands: an answer that comes after a later refresh began, or after the container
    // built the state again (a new session), is dropped, so F5 pressed twice on a slow site ends
    // with the later answer whichever comes back last. Never raises.
    QCoro::Task<> refreshWith(std::function<QCoro::Task<S>()> read, AsyncValue<S> meanwhile)
    {
        QPointer<AsyncNotifier> self(this);
        const quint64 reading = ++m_readings;
        setState(std::move(meanwhile));
        std::optional<S> answer;
        std::exception_ptr failure;
        try {
            QCoro::Task<S> answering = read();
            answer = co_await std::move(answering);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self || !self->isActive() || self->m_readings != reading)
            co_return;
        if (answer)
            self->setState(AsyncValue<S>::data(std::move(*answer)));
        else
            self->setState(self->state().withError(failure));
    }
    // The same, showing the state held as refreshing meanwhile (loading when none is held).
    QCoro::Task<> refreshWith(std::function<QCoro::Task<S>()> read)
    {
        return refreshWith(std::move(read), state().refreshing());
    }
    // What a list shows while it is read again: the rows held, else (none, or an empty list) the
    // loading state.
    AsyncValue<S> listRefreshing() const
    {
        const AsyncValue<S> current = state();
        const S *held = current.valueOrNull();
        return held && !held->isEmpty() ? current.refreshing() : AsyncValue<S>::loading();
    }

private:
    template<typename> friend class NotifierSlot;
    template<typename> friend class AsyncNotifierElement;
    AsyncElement<S> *m_element = nullptr;
    std::optional<Ref> m_ref;
    // Counts the readings of the state, the container's builds and refreshes alike: a refresh
    // lands only while it is the latest.
    quint64 m_readings = 0;
};

} // namespace tavrik
