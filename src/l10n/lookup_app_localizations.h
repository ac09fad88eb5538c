#pragma once

#include "l10n/app_localizations.h"

#include <memory>

namespace tavrik {

// The shared messages of a supported locale ("en", "kk", "ru"; the country part is ignored, so
// "ru-KZ" gives the Russian ones). Each catalogue is parsed once, at its first lookup, from the
// resources: no waiting. Throws std::invalid_argument naming the locale for any other language.
std::shared_ptr<const AppLocalizations> lookupAppLocalizations(const QString &localeName);

} // namespace tavrik
