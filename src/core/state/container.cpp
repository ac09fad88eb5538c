/*
 * Keeps one element per provider id, together with the order in which they were created. A read
 * goes through obtain, which returns the stored element or creates, registers and mounts a new
 * one, while invalidation touches only elements that already exist. Elements leave one at a time
 * through disposeElement or all together in the destructor.
 */
#include "core/state/container.h"

#include "core/state/provider_base.h"

#include <algorithm>

namespace tavrik {

Container::Container(std::vector<Override> overrides, RetryFunction retry, QObject *parent)
    : QObject(parent)
    , m_overrides(std::move(overrides))
    , m_retry(std::move(retry))
{
}

Container::~Container()
{
    // Set before any cleanup runs: one that reads a provider still gets a stored element, but
    // obtain creates no new one, which would grow the list being walked.
    m_destroying = true;
    // Newest first, so an element goes before the ones it was built from.
    for (auto it = m_creationOrder.rbegin(); it != m_creationOrder.rend(); ++it) {
        auto found = m_elements.find(*it);
        if (found != m_elements.end())
            found->second->dispose();
    }
    m_elements.clear();
}

std::shared_ptr<ElementBase> Container::obtain(const ProviderBase &provider)
{
    if (auto found = m_elements.find(provider.id()); found != m_elements.end())
        return found->second;
    if (m_destroying)
        throw ProviderDisposed("container is being destroyed");

    const Override *replacement = overrideFor(provider.id());
    auto element =
        replacement ? replacement->create(*this, provider.id()) : provider.createElement(*this);
    // An override replaces how the value is built, not what its changes mean.
    element->setStartsDependentsAfresh(provider.dependents() == Dependents::StartAfresh);
    // Registered before mounting, so a build that leads back to this provider finds this element
    // instead of creating another without end.
    m_elements.emplace(provider.id(), element);
    m_creationOrder.push_back(provider.id());
    try {
        element->mount();
    } catch (...) {
        m_elements.erase(provider.id());
        std::erase(m_creationOrder, provider.id());
        throw;
    }
    return element;
}

const Override *Container::overrideFor(const ProviderId &id) const
{
    // An exact override wins over a family one wherever they stand in the list.
    for (const auto &entry : m_overrides) {
        if (entry.id == id)
            return &entry;
    }
    for (const auto &entry : m_overrides) {
        if (entry.wholeFamily && entry.id.origin() == id.origin())
            return &entry;
    }
    return nullptr;
}

void Container::disposeElement(const std::shared_ptr<ElementBase> &element)
{
    auto found = m_elements.find(element->id());
    // The id may belong to a newer element by now, which must stay.
    if (found == m_elements.end() || found->second != element)
        return;
    m_elements.erase(found);
    std::erase(m_creationOrder, element->id());
    element->dispose();
}

void Container::invalidate(const ProviderBase &provider)
{
    if (auto found = m_elements.find(provider.id()); found != m_elements.end()) {
        // Own pointer, because invalidating an unwatched element erases the map's entry.
        auto element = found->second;
        element->invalidate();
    }
}

void Container::invalidateFamily(const void *family)
{
    // Collected first, since invalidating can erase or add map entries during the walk.
    std::vector<std::shared_ptr<ElementBase>> members;
    for (const auto &[id, element] : m_elements) {
        if (id.origin() == family && id.hasKey())
            members.push_back(element);
    }
    for (const auto &element : members)
        element->invalidate();
}

bool Container::exists(const ProviderBase &provider) const
{
    return m_elements.contains(provider.id());
}

} // namespace tavrik
