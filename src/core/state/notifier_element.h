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

template<typename N> class NotifierElement : public ValueElement<typename N::State>
{
public:
    using Factory = std::function<std::unique_ptr<N>()>;

    NotifierElement(Container &container, ProviderId id, QString name, bool autoDispose,
                    Factory factory)
        : ValueElement<typename N::State>(container, std::move(id), std::move(name), autoDispose,
                                          [this](Ref &ref) { return buildNotifier(ref); })
        , m_factory(std::move(factory))
    {
    }
    ~NotifierElement() override { detach(); }

    N &notifier() { return *m_notifier; }

protected:
    void releaseValue() override
    {
        ValueElement<typename N::State>::releaseValue();
        detach();
    }

private:
    typename N::State buildNotifier(Ref &ref)
    {
        if (!m_notifier) {
            m_notifier.reset(m_factory().release());
            m_notifier->m_element = this;
        }
        m_notifier->m_ref = ref;
        return m_notifier->build(ref);
    }

    void detach()
    {
        if (m_notifier) {
            m_notifier->m_element = nullptr;
            m_notifier.reset();
        }
    }

    Factory m_factory;
    std::unique_ptr<N, DeleteNotifierLater> m_notifier;
};

template<typename N> class AsyncNotifierElement : public AsyncElement<typename N::State>
{
public:
    using Factory = std::function<std::unique_ptr<N>()>;

    AsyncNotifierElement(Container &container, ProviderId id, QString name, bool autoDispose,
                         Factory factory)
        : AsyncElement<typename N::State>(container, std::move(id), std::move(name), autoDispose,
                                          {})
        , m_factory(std::move(factory))
    {
    }
    ~AsyncNotifierElement() override { detach(); }

    N &notifier() { return *m_notifier; }

protected:
    QCoro::Task<typename N::State> startBuild(Ref ref) override
    {
        if (!m_notifier) {
            m_notifier.reset(m_factory().release());
            m_notifier->m_element = this;
        }
        m_notifier->m_ref = ref;
        return m_notifier->build(std::move(ref));
    }

    void releaseValue() override
    {
        AsyncElement<typename N::State>::releaseValue();
        detach();
    }

private:
    void detach()
    {
        if (m_notifier) {
            m_notifier->m_element = nullptr;
            m_notifier.reset();
        }
    }

    Factory m_factory;
    std::unique_ptr<N, DeleteNotifierLater> m_notifier;
};

} // namespace tavrik
