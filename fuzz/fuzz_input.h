#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QJsonValue>
#include <QList>
#include <QLoggingCategory>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <type_traits>

namespace tavrik::fuzz {

// The log's count of the rows a list left out, and the server errors described for the log,
// would drown the fuzzer's own output.
inline const bool leftOutRowsUnlogged =
    (QLoggingCategory::setFilterRules(QStringLiteral("tavrik.rows.warning=false\n"
                                                     "tavrik.server.warning=false")),
     true);

// The input as the bytes a server or a store hands over.
inline QByteArray bytesOf(const std::uint8_t *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

// The input as text the way the application decodes it: malformed UTF-8 becomes replacement
// characters, as it does for a websocket frame or a stored entry.
inline QString textOf(const std::uint8_t *data, std::size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

// The input cut at each record separator (0x1E): a reader that takes several values gets them
// from one input, and a seed stays readable.
inline QList<QByteArray> recordsOf(const std::uint8_t *data, std::size_t size)
{
    return bytesOf(data, size).split('\x1e');
}

// Stops the run with a finding: a reader broke a promise its header makes.
[[noreturn]] inline void broken(const char *promise)
{
    std::fprintf(stderr, "fuzz: broken promise: %s\n", promise);
    std::abort();
}

// A value the readers take in its text form: a text, a number or a flag.
inline bool isTextScalar(const QJsonValue &value)
{
    return value.isString() || value.isDouble() || value.isBool();
}

inline void require(bool holds, const char *promise)
{
    if (!holds)
        broken(promise);
}

namespace detail {

template<typename T> struct Outcome
{
    std::optional<T> value;
    std::exception_ptr error;
    bool done = false;
};

template<> struct Outcome<void>
{
    std::exception_ptr error;
    bool done = false;
};

template<typename T> QCoro::Task<> capture(QCoro::Task<T> task, Outcome<T> &outcome)
{
    try {
        if constexpr (std::is_void_v<T>)
            co_await std::move(task);
        else
            outcome.value.emplace(co_await std::move(task));
    } catch (...) {
        outcome.error = std::current_exception();
    }
    outcome.done = true;
}

} // namespace detail

// The result of a task over in-memory stores, which never waits: coroutines start eagerly, so
// it has finished when it returns. Rethrows the task's exception.
template<typename T> T finishedNow(QCoro::Task<T> task)
{
    detail::Outcome<T> outcome;
    detail::capture(std::move(task), outcome);
    require(outcome.done, "a task over in-memory stores finishes without waiting");
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*outcome.value);
}

} // namespace tavrik::fuzz
