#pragma once

#include "core/state/provider_id.h"

#include <QString>

#include <memory>

namespace tavrik {

class Container;
class ElementBase;

// Whether an element lives for the whole run or goes away when nothing watches it any more.
enum class Lifetime { KeepAlive, AutoDispose };

// A provider is a descriptor: a static object (or a family member) naming how to build a value.
// The value itself lives in an element of a container.
class ProviderBase
{
public:
    ProviderBase(QString name, Lifetime lifetime)
        : m_id(this)
        , m_name(std::move(name))
        , m_lifetime(lifetime)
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

    virtual std::shared_ptr<ElementBase> createElement(Container &container) const = 0;

private:
    ProviderId m_id;
    QString m_name;
    Lifetime m_lifetime;
};

} // namespace tavrik
