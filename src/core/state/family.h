/*
 * Makes provider descriptors on demand: calling the family with a key returns a new Member whose
 * id pairs the family's own address with that key. Two calls with equal keys give separate
 * descriptors but equal ids, so both name the same element. The family must stay at one address
 * while its members are in use.
 */
#pragma once

#include "core/state/async_provider.h"
#include "core/state/container.h"
#include "core/state/notifier_provider.h"
#include "core/state/provider.h"

#include <memory>

namespace tavrik {

// Providers keyed by a value (an order name, an item code, a query): one element per key.
// Keys need operator== and qHash.
template<typename Member, typename Key, typename Build> class Family
{
public:
    Family(QString name, Build build, Lifetime lifetime = Lifetime::AutoDispose)
        : m_name(std::move(name))
        , m_build(std::move(build))
        , m_lifetime(lifetime)
    {
    }

    Member operator()(const Key &key) const
    {
        return Member(memberId(key), m_name, Member::bindKey(m_build, key), m_lifetime);
    }

    const void *origin() const { return this; }

    // Replaces the build of every member.
    Override overrideWith(Build build) const
    {
        // This id has no key because it stands for the whole family; the member's own id arrives
        // with each call.
        return {ProviderId(this), true,
                [build, name = m_name, lifetime = m_lifetime](Container &c, const ProviderId &id) {
                    const Key &key = id.keyValue<Key>();
                    return Member(id, name, Member::bindKey(build, key), lifetime).createElement(c);
                }};
    }

private:
    ProviderId memberId(const Key &key) const
    {
        return ProviderId(this, std::make_shared<TypedProviderKey<Key>>(key));
    }

    QString m_name;
    Build m_build;
    Lifetime m_lifetime;
};

template<typename T, typename Key>
using ProviderFamily = Family<Provider<T>, Key, std::function<T(Ref &, Key)>>;
// The build takes Ref and Key by value, since a coroutine reading reference parameters after a
// suspension could find them gone.
template<typename T, typename Key>
using AsyncProviderFamily = Family<AsyncProvider<T>, Key, std::function<QCoro::Task<T>(Ref, Key)>>;
template<typename N, typename Key>
using NotifierProviderFamily =
    Family<NotifierProvider<N>, Key, std::function<std::unique_ptr<N>(Key)>>;

} // namespace tavrik
