#pragma once

#include <QCoreApplication>
#include <QMetaObject>

#include <coroutine>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace tavrik {

template<typename T> class EventSink;

namespace detail {

template<typename T> struct EventStreamState
{
    std::deque<T> queued;
    std::exception_ptr error;
    bool closed = false;    // the producer ended it, with or without an error
    bool cancelled = false; // the consumer gave up on it
    std::coroutine_handle<> waiter;
    bool wakeScheduled = false;
    std::function<void()> onCancel;

    bool isOpen() const { return !closed && !cancelled; }
    bool hasSomething() const { return !queued.empty() || closed || cancelled; }

    // The consumer is resumed from the event loop, never from inside the producer's own code, so
    // what the consumer does with an event (even cancelling) cannot pull the producer's state
    // from under it.
    static void scheduleWake(const std::shared_ptr<EventStreamState> &state)
    {
        if (!state->waiter || state->wakeScheduled)
            return;
        state->wakeScheduled = true;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [weak = std::weak_ptr(state)] {
                auto self = weak.lock();
                if (!self)
                    return;
                self->wakeScheduled = false;
                if (auto waiter = std::exchange(self->waiter, {}))
                    waiter.resume();
            },
            Qt::QueuedConnection);
    }
};

} // namespace detail

// The consuming end of an asynchronous sequence of events with one subscriber: the producer adds
// events, then closes it or fails it with an error; the consumer awaits them one at a time with
// `co_await stream.next()`, which gives none at the end and raises the error once the events
// before it were taken. Destroying the stream, or cancel(), tells the producer that nobody
// listens any more.
template<typename T> class EventStream
{
public:
    using State = detail::EventStreamState<T>;

    class NextAwaiter
    {
    public:
        explicit NextAwaiter(std::shared_ptr<State> state)
            : m_state(std::move(state))
        {
        }
        // QCoro moves awaiters on their way to co_await.
        NextAwaiter(NextAwaiter &&other) noexcept
            : m_state(std::move(other.m_state))
            , m_handle(std::exchange(other.m_handle, {}))
        {
        }
        NextAwaiter &operator=(NextAwaiter &&) = delete;
        // A consumer destroyed while waiting must not be resumed.
        ~NextAwaiter()
        {
            if (m_state && m_handle && m_state->waiter == m_handle)
                m_state->waiter = {};
        }

        bool await_ready() const noexcept { return m_state->hasSomething(); }
        void await_suspend(std::coroutine_handle<> handle) noexcept
        {
            m_handle = handle;
            m_state->waiter = handle;
        }
        std::optional<T> await_resume()
        {
            m_handle = {};
            if (!m_state->queued.empty()) {
                T event = std::move(m_state->queued.front());
                m_state->queued.pop_front();
                return event;
            }
            if (m_state->error && !m_state->cancelled)
                std::rethrow_exception(m_state->error);
            return std::nullopt;
        }

    private:
        std::shared_ptr<State> m_state;
        std::coroutine_handle<> m_handle;
    };

    // A new stream and the producer's end of it.
    static std::pair<EventStream, EventSink<T>> create()
    {
        auto state = std::make_shared<State>();
        return {EventStream(state), EventSink<T>(state)};
    }
    // A stream that ends at once without events.
    static EventStream ended()
    {
        auto [stream, sink] = create();
        sink.close();
        return std::move(stream);
    }

    EventStream(EventStream &&other) noexcept
        : m_state(std::exchange(other.m_state, nullptr))
    {
    }
    EventStream &operator=(EventStream &&other) noexcept
    {
        if (this != &other) {
            cancel();
            m_state = std::exchange(other.m_state, nullptr);
        }
        return *this;
    }
    EventStream(const EventStream &) = delete;
    EventStream &operator=(const EventStream &) = delete;
    ~EventStream() { cancel(); }

    // Awaits the next event: none once the stream has ended (or was cancelled); the producer's
    // error after the last event.
    NextAwaiter next() { return NextAwaiter(m_state); }

    // Stops listening: the events not yet taken are dropped and the producer is told once.
    void cancel() { cancelState(m_state); }

    // Stops listening from outside the consumer (a stop control): as cancel(), and a consumer
    // waiting for the next event is woken to the end. Does nothing once the stream is gone.
    std::function<void()> stopper() const
    {
        return [weak = std::weak_ptr(m_state)] {
            if (const std::shared_ptr<State> state = weak.lock()) {
                cancelState(state);
                State::scheduleWake(state);
            }
        };
    }

private:
    static void cancelState(const std::shared_ptr<State> &state)
    {
        if (!state || !state->isOpen())
            return;
        state->cancelled = true;
        state->queued.clear();
        if (auto onCancel = std::exchange(state->onCancel, nullptr))
            onCancel();
    }

    explicit EventStream(std::shared_ptr<State> state)
        : m_state(std::move(state))
    {
    }

    std::shared_ptr<State> m_state;
};

// The producing end of an EventStream. Copies share the same stream.
template<typename T> class EventSink
{
public:
    // False once the stream was closed, failed or cancelled: adding then does nothing.
    bool isOpen() const { return m_state->isOpen(); }

    void add(T event)
    {
        if (!isOpen())
            return;
        m_state->queued.push_back(std::move(event));
        State::scheduleWake(m_state);
    }
    void close() { end(nullptr); }
    void fail(std::exception_ptr error) { end(std::move(error)); }

    // Called once, when the consumer cancels an open stream.
    void onCancel(std::function<void()> callback) { m_state->onCancel = std::move(callback); }

private:
    using State = detail::EventStreamState<T>;
    friend class EventStream<T>;

    explicit EventSink(std::shared_ptr<State> state)
        : m_state(std::move(state))
    {
    }

    void end(std::exception_ptr error)
    {
        if (!isOpen())
            return;
        m_state->closed = true;
        m_state->error = std::move(error);
        m_state->onCancel = nullptr;
        State::scheduleWake(m_state);
    }

    std::shared_ptr<State> m_state;
};

} // namespace tavrik
