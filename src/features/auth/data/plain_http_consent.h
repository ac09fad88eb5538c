#pragma once

#include "core/settings/preferences_store.h"
#include "core/state/provider.h"

#include <QString>

#include <memory>

namespace tavrik {

// The servers the user has agreed to send a password to over plain http, by origin, kept in the
// device's preferences so that the question is asked once per server.
class PlainHttpConsent
{
public:
    explicit PlainHttpConsent(std::shared_ptr<PreferencesStore> preferences);

    bool isGiven(const QString &address) const;
    void give(const QString &address);

private:
    std::shared_ptr<PreferencesStore> m_preferences;
};

extern Provider<std::shared_ptr<PlainHttpConsent>> plainHttpConsentProvider;

} // namespace tavrik
