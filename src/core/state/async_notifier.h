#pragma once

#include "core/state/async_element.h"
#include "core/state/async_value.h"
#include "core/state/ref.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <optional>

namespace tavrik {

template<typename N> class NotifierSlot;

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

private:
    template<typename> friend class NotifierSlot;
    AsyncElement<S> *m_element = nullptr;
    std::optional<Ref> m_ref;
};

} // namespace tavrik
