/*
 * Remembers agreed servers as a list of origins in the preferences store. Both methods first
 * reduce the address with serverOrigin, so an agreement given for one page of a server holds for
 * its other paths. No list is cached here; each call reads the store.
 */
#include "features/auth/data/plain_http_consent.h"

#include "core/settings/shared_preferences_provider.h"
#include "features/auth/domain/server_address_rule.h"

namespace tavrik {

namespace {

const QString storageKey = QStringLiteral("auth.plainHttpServers");

} // namespace

PlainHttpConsent::PlainHttpConsent(std::shared_ptr<PreferencesStore> preferences)
    : m_preferences(std::move(preferences))
{
}

bool PlainHttpConsent::isGiven(const QString &address) const
{
    const QString origin = serverOrigin(address);
    // An address without an origin never counts as agreed, and a list that was never stored counts
    // as empty.
    return !origin.isEmpty() &&
           m_preferences->stringList(storageKey).value_or(QStringList()).contains(origin);
}

void PlainHttpConsent::give(const QString &address)
{
    const QString origin = serverOrigin(address);
    QStringList servers = m_preferences->stringList(storageKey).value_or(QStringList());
    // An origin is stored once, and an address that yields none is not stored at all.
    if (origin.isEmpty() || servers.contains(origin))
        return;
    servers.append(origin);
    m_preferences->setStringList(storageKey, servers);
}

Provider<std::shared_ptr<PlainHttpConsent>>
    plainHttpConsentProvider("plainHttpConsent", [](Ref &ref) {
        return std::make_shared<PlainHttpConsent>(ref.watch(sharedPreferencesProvider));
    });

} // namespace tavrik
