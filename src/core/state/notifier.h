#pragma once

#include "core/state/ref.h"
#include "core/state/value_element.h"

#include <QObject>

#include <optional>
#include <stdexcept>

namespace tavrik {

template<typename N> class NotifierSlot;

// An object that owns a piece of state and replaces it through its own methods. The container
// creates it at first read and calls build() again whenever a watched dependency changes.
// A method that awaits must check isActive() (through a QPointer to itself) before it sets state.
template<typename S> class Notifier : public QObject
{
public:
    using State = S;

    virtual S build(Ref &ref) = 0;

    S state() const
    {
        if (!m_element)
            throw std::logic_error("notifier is no longer in its container");
        return m_element->value();
    }
    void setState(S state)
    {
        if (m_element)
            m_element->setValue(std::move(state));
    }
    bool isActive() const { return m_element != nullptr; }

protected:
    Ref &ref() { return *m_ref; }

private:
    template<typename> friend class NotifierSlot;
    ValueElement<S> *m_element = nullptr;
    std::optional<Ref> m_ref;
};

} // namespace tavrik
