#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <memory>

namespace tavrik {

// The key of one member of a provider family, compared and hashed through its own type.
class ProviderKey
{
public:
    virtual ~ProviderKey() = default;
    virtual size_t hash() const = 0;
    virtual bool equals(const ProviderKey &other) const = 0;
};

template<typename K> class TypedProviderKey final : public ProviderKey
{
public:
    explicit TypedProviderKey(K value)
        : m_value(std::move(value))
    {
    }
    const K &value() const { return m_value; }
    size_t hash() const override { return qHash(m_value); }
    bool equals(const ProviderKey &other) const override
    {
        auto typed = dynamic_cast<const TypedProviderKey *>(&other);
        return typed && typed->m_value == m_value;
    }

private:
    K m_value;
};

// Identifies one element in a container: the provider (or family) object plus an optional key.
class ProviderId
{
public:
    ProviderId() = default;
    ProviderId(const void *origin, std::shared_ptr<const ProviderKey> key = {})
        : m_origin(origin)
        , m_key(std::move(key))
    {
    }

    const void *origin() const { return m_origin; }
    bool hasKey() const { return m_key != nullptr; }

    // The key of a family member, as the family's key type.
    template<typename K> const K &keyValue() const
    {
        return dynamic_cast<const TypedProviderKey<K> &>(*m_key).value();
    }

    friend bool operator==(const ProviderId &a, const ProviderId &b)
    {
        if (a.m_origin != b.m_origin || a.hasKey() != b.hasKey())
            return false;
        return !a.m_key || a.m_key->equals(*b.m_key);
    }

    size_t hash() const
    {
        const size_t base = std::hash<const void *>()(m_origin);
        return m_key ? base ^ (m_key->hash() * 0x9e3779b97f4a7c15ULL) : base;
    }

private:
    const void *m_origin = nullptr;
    std::shared_ptr<const ProviderKey> m_key;
};

struct ProviderIdHash
{
    size_t operator()(const ProviderId &id) const { return id.hash(); }
};

} // namespace tavrik
