#pragma once

#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

namespace tavrik {

// The state of a value computed asynchronously: loading, data or error. A reload keeps the
// previous value, so a screen can keep showing it while the new one is on its way.
template<typename T> class AsyncValue
{
public:
    AsyncValue() = default;

    static AsyncValue loading() { return AsyncValue(); }
    static AsyncValue data(T value)
    {
        AsyncValue v;
        v.m_loading = false;
        v.m_value = std::move(value);
        return v;
    }
    static AsyncValue error(std::exception_ptr error, std::optional<T> previous = std::nullopt)
    {
        AsyncValue v;
        v.m_loading = false;
        v.m_error = std::move(error);
        v.m_value = std::move(previous);
        return v;
    }

    // Loading again, keeping what was there before.
    AsyncValue reloading() const
    {
        AsyncValue v = *this;
        v.m_loading = true;
        return v;
    }
    // The same state with the error (and the previous value) of a failed computation.
    AsyncValue withError(std::exception_ptr error) const
    {
        return AsyncValue::error(error, m_value);
    }

    bool isLoading() const { return m_loading; }
    bool hasValue() const { return m_value.has_value(); }
    bool hasError() const { return m_error != nullptr; }
    std::exception_ptr error() const { return m_error; }

    const T *valueOrNull() const { return m_value ? &*m_value : nullptr; }

    // The value; the error when the computation failed; std::logic_error while nothing is known.
    const T &requireValue() const
    {
        if (m_error && !m_loading)
            std::rethrow_exception(m_error);
        if (!m_value)
            throw std::logic_error("AsyncValue has no value yet");
        return *m_value;
    }

private:
    bool m_loading = true;
    std::optional<T> m_value;
    std::exception_ptr m_error;
};

} // namespace tavrik
