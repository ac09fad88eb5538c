#pragma once

#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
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

    // Loading again, keeping what was there before. What the value was computed from may have
    // changed (a new filter), so the value kept may answer another question: a view shows
    // loading.
    AsyncValue reloading() const
    {
        AsyncValue v = *this;
        v.m_loading = true;
        v.m_refreshing = false;
        return v;
    }
    // Reading the same value again (a refresh): the value held still answers what is asked, so a
    // view keeps showing it until the answer, and keeps it when the answer is a failure
    // (withError). Plain loading when nothing such is held: no value yet, or only one kept while
    // a new question loads.
    AsyncValue refreshing() const
    {
        if (!m_value || (m_loading && !m_refreshing))
            return loading();
        AsyncValue v = *this;
        v.m_loading = true;
        v.m_refreshing = true;
        return v;
    }
    // The same state with the error (and the previous value) of a failed computation.
    AsyncValue withError(std::exception_ptr error) const
    {
        return AsyncValue::error(error, m_value);
    }

    bool isLoading() const { return m_loading; }
    // Loading again while the value held still stands (see refreshing()).
    bool isRefreshing() const { return m_loading && m_refreshing; }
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

    // This state as a view shows it, its value made into what the view holds (cards, rows):
    // loading, the failure and a refresh as they are. No value while a new question loads: that
    // is shown as loading, never as the old answer.
    template<typename Make>
    auto shownAs(Make &&make) const
        -> AsyncValue<std::decay_t<std::invoke_result_t<Make &, const T &>>>
    {
        AsyncValue<std::decay_t<std::invoke_result_t<Make &, const T &>>> v;
        v.m_loading = m_loading;
        v.m_error = m_error;
        if (m_value && (!m_loading || m_refreshing)) {
            v.m_value.emplace(make(*m_value));
            v.m_refreshing = m_refreshing;
        }
        return v;
    }

private:
    template<typename> friend class AsyncValue;

    bool m_loading = true;
    bool m_refreshing = false; // loading, and the value held still stands
    std::optional<T> m_value;
    std::exception_ptr m_error;
};

} // namespace tavrik
