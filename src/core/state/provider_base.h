#pragma once

#include "core/state/provider_id.h"

#include <QString>

#include <memory>

namespace tavrik {

class Container;
class ElementBase;

// Whether an element lives for the whole run or goes away when nothing watches it any more.
enum class Lifetime { KeepAlive, AutoDispose };

// What a change of a provider's value does to the elements built from it, directly or not.
// Follow: they are rebuilt, an async one showing its previous value meanwhile. StartAfresh: none
// of them keeps anything: those that nothing listens to (however indirectly) are dropped and built
// again at their next read; the others are rebuilt without their previous value or error. The
// session starts afresh, so that nothing read in one session is shown or sent in the next.
enum class Dependents { Follow, StartAfresh };

// A provider is a descriptor: a static object (or a family member) naming how to build a value.
// The value itself lives in an element of a container.
class ProviderBase
{
public:
    ProviderBase(QString name, Lifetime lifetime, Dependents dependents = Dependents::Follow)
        : m_id(this)
        , m_name(std::move(name))
        , m_lifetime(lifetime)
        , m_dependents(dependents)
    {
    }
    ProviderBase(ProviderId id, QString name, Lifetime lifetime)
        : m_id(std::move(id))
        , m_name(std::move(name))
        , m_lifetime(lifetime)
    {
    }
    virtual ~ProviderBase() = default;

    const ProviderId &id() const { return m_id; }
    const QString &name() const { return m_name; }
    bool isAutoDispose() const { return m_lifetime == Lifetime::AutoDispose; }
    Lifetime lifetime() const { return m_lifetime; }
    Dependents dependents() const { return m_dependents; }

    virtual std::shared_ptr<ElementBase> createElement(Container &container) const = 0;

private:
    ProviderId m_id;
    QString m_name;
    Lifetime m_lifetime;
    Dependents m_dependents = Dependents::Follow;
};

} // namespace tavrik
