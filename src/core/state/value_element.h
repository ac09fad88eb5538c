/*
 * Caches what a build function returned, or the exception it threw, and hands either to readers.
 * build() runs the function and reports whether the outcome differs from the held one, while
 * setValue() replaces the outcome directly and publishes. Both judge values with sameValue().
 */
#pragma once

#include "core/state/element_base.h"
#include "core/state/ref.h"

#include <concepts>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>

namespace tavrik {

template<typename T> bool sameValue(const T &a, const T &b)
{
    if constexpr (std::equality_comparable<T>)
        return a == b;
    else
        return false; // without equality every new value counts as a change
}

// The element of a synchronous provider: a value or the error its build raised.
template<typename T> class ValueElement : public ElementBase
{
public:
    using Build = std::function<T(Ref &)>;

    ValueElement(Container &container, ProviderId id, QString name, bool autoDispose, Build build)
        : ElementBase(container, std::move(id), std::move(name), autoDispose)
        , m_build(std::move(build))
    {
    }

    T value() const
    {
        if (m_error)
            std::rethrow_exception(m_error);
        // A rebuild keeps the previous value until it ends, so this throw is met only before a
        // first outcome or after releaseValue().
        if (!m_value)
            throw std::logic_error("provider " + name().toStdString() +
                                   " was read while it was being built (a dependency cycle?)");
        return *m_value;
    }

    void setValue(T value)
    {
        // With 5 held, setting 5 again publishes nothing; setting 5 over an error does.
        if (m_value && !m_error && sameValue(*m_value, value))
            return;
        m_value = std::move(value);
        m_error = nullptr;
        publish();
    }

protected:
    bool build(Ref ref) override
    {
        try {
            T value = m_build(ref);
            resetRetries();
            // Compared before the old value is overwritten.
            const bool changed = !m_value || m_error || !sameValue(*m_value, value);
            m_value = std::move(value);
            m_error = nullptr;
            return changed;
        } catch (...) {
            // Exceptions are not compared: each failed build reports a change, even when the last
            // one failed alike.
            m_error = std::current_exception();
            m_value.reset();
            scheduleRetry(m_error);
            return true;
        }
    }

    void releaseValue() override
    {
        m_value.reset();
        m_error = nullptr;
    }

private:
    Build m_build;
    std::optional<T> m_value;
    std::exception_ptr m_error;
};

} // namespace tavrik
