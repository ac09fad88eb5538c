#pragma once

#include "core/design/theme/design_strings.h"
#include "l10n/lookup_app_localizations.h"

namespace tavrik::test {

// The texts shared components show on their own (a failure told in the message bar), in the
// interface language, as the root view installs them; the built-in ones again afterwards.
class InterfaceLanguage
{
public:
    explicit InterfaceLanguage(const char *language)
    {
        DesignStrings::install(DesignStrings::of(*lookupAppLocalizations(language)));
    }
    ~InterfaceLanguage() { DesignStrings::install({}); }
    InterfaceLanguage(const InterfaceLanguage &) = delete;
    InterfaceLanguage &operator=(const InterfaceLanguage &) = delete;
};

} // namespace tavrik::test
