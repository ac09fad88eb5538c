#pragma once

#include "core/state/async_element.h"
#include "core/state/value_element.h"

#include <functional>
#include <memory>

namespace tavrik {

// Deletes a notifier on the next event-loop turn: it may be disposed from inside its own method.
struct DeleteNotifierLater
{
    void operator()(QObject *notifier) const { notifier->deleteLater(); }
};

// The notifier object of an element: made at the first build, given the current build's Ref
// at every build, and cut loose (then deleted later) when the element lets it go.
template<typename N> class NotifierSlot
{
public:
    using Factory = std::function<std::unique_ptr<N>()>;

    explicit NotifierSlot(Factory factory)
        : m_factory(std::move(factory))
    {
    }
    ~NotifierSlot() { release(); }

    template<typename Element> N &prepare(Element *element, const Ref &ref)
    {
        if (!m_notifier) {
            m_notifier.reset(m_factory().release());
            m_notifier->m_element = element;
        }
        m_notifier->m_ref = ref;
        return *m_notifier;
    }

    N &notifier() { return *m_notifier; }

    void release()
    {
        if (m_notifier) {
            m_notifier->m_element = nullptr;
            m_notifier.reset();
        }
    }

private:
    Factory m_factory;
    std::unique_ptr<N, DeleteNotifierLater> m_notifier;
};

template<typename N> class NotifierElement : public ValueElement<typename N::State>
{
public:
    using Factory = typename NotifierSlot<N>::Factory;

    NotifierElement(Container &container, ProviderId id, QString name, bool autoDispose,
                    Factory factory)
        : ValueElement<typename N::State>(
              container, std::move(id), std::move(name), autoDispose,
              [this](Ref &ref) { return m_slot.prepare(this, ref).build(ref); })
        , m_slot(std::move(factory))
    {
    }

    N &notifier() { return m_slot.notifier(); }

protected:
    void releaseValue() override
    {
        ValueElement<typename N::State>::releaseValue();
        m_slot.release();
    }

private:
    NotifierSlot<N> m_slot;
};

template<typename N> class AsyncNotifierElement : public AsyncElement<typename N::State>
{
public:
    using Factory = typename NotifierSlot<N>::Factory;

    AsyncNotifierElement(Container &container, ProviderId id, QString name, bool autoDispose,
                         Factory factory)
        : AsyncElement<typename N::State>(container, std::move(id), std::move(name), autoDispose,
                                          {})
        , m_slot(std::move(factory))
    {
    }

    N &notifier() { return m_slot.notifier(); }

protected:
    QCoro::Task<typename N::State> startBuild(Ref ref) override
    {
        N &notifier = m_slot.prepare(this, ref);
        // A refresh or a next page still on its way reads what this build reads anew: its answer
        // is older.
        ++notifier.m_readings;
        return notifier.build(std::move(ref));
    }

    void releaseValue() override
    {
        AsyncElement<typename N::State>::releaseValue();
        m_slot.release();
    }

    // A notifier holds more than what it read (the rows it gathered, its commands): its lifetime
    // alone decides when it goes.
    bool holdsFailure() const override { return false; }

private:
    NotifierSlot<N> m_slot;
};

} // namespace tavrik
