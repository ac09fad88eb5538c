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

    // Which reading of the state is the latest: the container's builds and the refreshes
    // (refreshWith) count alike, each before it starts. Taken before a wait, it tells after the
    // wait whether an answer still belongs to the state shown (isLatestReading).
    quint64 currentReading() const { return m_readings; }
    // Whether `reading` is still the latest of a notifier in use: an answer for an earlier one
    // (a page asked for before a refresh or a new filter) changes nothing.
    bool isLatestReading(quint64 reading) const { return isActive() && m_readings == reading; }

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
        if (!self || !self->isLatestReading(reading))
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
    // What a list shows while it is read again (the `meanwhile` of refreshWith): the rows held,
    // else (none, an empty list, or rows kept while a new question loads) the loading state; a
    // failure stays over the rows. `settle` makes the rows held into what they are once nothing
    // is on its way for them: what an earlier reading still waits for is dropped with it.
    template<typename Settle = std::identity> AsyncValue<S> listRefreshing(Settle settle = {}) const
    {
        const AsyncValue<S> current = state();
        const S *held = current.valueOrNull();
        if (!held || held->isEmpty())
            return AsyncValue<S>::loading();
        return current.shownAs(settle).refreshing();
    }

private:
    template<typename> friend class NotifierSlot;
    template<typename> friend class AsyncNotifierElement;
    AsyncElement<S> *m_element = nullptr;
    std::optional<Ref> m_ref;
    // Counts the readings of the state, the container's builds and refreshes alike: an answer
    // lands only while its reading is the latest.
    quint64 m_readings = 0;
};

} // namespace tavrik
