#pragma once

#include "core/state/provider.h"
#include "l10n/app_localizations.h"

#include <QStringList>

#include <memory>

namespace tavrik {

// The device's preferred interface languages, most preferred first.
extern Provider<QStringList> deviceLanguagesProvider;

// The messages of the interface language: the one chosen in the settings, else the device's.
// Every view that shows text watches this, so a language change re-renders it.
extern Provider<std::shared_ptr<const AppLocalizations>> appLocalizationsProvider;

} // namespace tavrik
