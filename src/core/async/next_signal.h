#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>

#include <coroutine>
#include <optional>
#include <type_traits>

namespace tavrik {

// Awaits the next emission of a signal with at most one argument and gives that argument.
// The waiting coroutine resumes on the next event-loop turn, outside the sender's own signal
// handling, so a dialog that answers from its destructor (or deletes itself on close) can be
// awaited safely. Keep it in a named local: g++ 12 destroys temporaries of a co_await
// expression twice.
template<typename Sender, typename... Args> class NextSignal
{
    static_assert(sizeof...(Args) <= 1, "a signal with at most one argument");

public:
    using Signal = void (Sender::*)(Args...);

    NextSignal(Sender *sender, Signal signal)
        : m_sender(sender)
        , m_signal(signal)
    {
    }

    bool await_ready() const noexcept { return false; }

    void await_suspend(std::coroutine_handle<> waiting)
    {
        QObject::connect(
            m_sender, m_signal, QCoreApplication::instance(),
            [value = &m_value, waiting](Args... arguments) {
                if constexpr (sizeof...(Args) == 1)
                    value->emplace(arguments...);
                else
                    (void)value; // a signal without arguments leaves nothing to keep
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(), [waiting] { waiting.resume(); },
                    Qt::QueuedConnection);
            },
            Qt::SingleShotConnection);
    }

    auto await_resume()
    {
        if constexpr (sizeof...(Args) == 1)
            return std::move(*m_value);
    }

private:
    template<typename... T> struct First
    {
        using type = int; // unused for signals without an argument
    };
    template<typename T> struct First<T>
    {
        using type = std::decay_t<T>;
    };

    Sender *m_sender;
    Signal m_signal;
    std::optional<typename First<Args...>::type> m_value;
};

} // namespace tavrik
