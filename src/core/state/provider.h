/*
 * Describes a value computed by a plain function. The descriptor stores the function and passes it
 * to each element it creates; reading goes through valueOf on that element, which Ref::watch calls
 * after registering the dependency. Nothing computed is kept here.
 */
#pragma once

#include "core/state/container.h"
#include "core/state/provider_base.h"
#include "core/state/value_element.h"

namespace tavrik {

// A synchronous value computed from other providers.
template<typename T> class Provider : public ProviderBase
{
public:
    using Element = ValueElement<T>;
    using Build = typename Element::Build;

    Provider(QString name, Build build, Lifetime lifetime = Lifetime::KeepAlive)
        : ProviderBase(std::move(name), lifetime)
        , m_build(std::move(build))
    {
    }
    // The id comes from the caller, so a short-lived descriptor still names the same element as
    // the provider or family member it stands for.
    Provider(ProviderId id, QString name, Build build, Lifetime lifetime)
        : ProviderBase(std::move(id), std::move(name), lifetime)
        , m_build(std::move(build))
    {
    }

    static T valueOf(Element &element) { return element.value(); }

    std::shared_ptr<ElementBase> createElement(Container &container) const override
    {
        return std::make_shared<Element>(container, id(), name(), isAutoDispose(), m_build);
    }

    Override overrideWith(Build build) const
    {
        return {id(), false,
                [build, name = name(), lifetime = lifetime()](Container &c, const ProviderId &id) {
                    return Provider(id, name, build, lifetime).createElement(c);
                }};
    }
    Override overrideWithValue(T value) const
    {
        // The build ignores its Ref, so it registers no dependencies and each rebuild gives the
        // same captured value.
        return overrideWith([value](Ref &) { return value; });
    }

    template<typename Key, typename FamilyBuild>
    static Build bindKey(const FamilyBuild &build, const Key &key)
    {
        return [build, key](Ref &ref) { return build(ref, key); };
    }

private:
    Build m_build;
};

} // namespace tavrik
