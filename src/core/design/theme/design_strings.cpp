#include "core/design/theme/design_strings.h"

#include "l10n/app_localizations.h"

namespace tavrik {

namespace {

DesignStrings &installed()
{
    static DesignStrings strings;
    return strings;
}

} // namespace

DesignStrings DesignStrings::of(const AppLocalizations &l10n)
{
    DesignStrings strings;
    strings.statusPrefix = l10n.designStatusPrefix();
    strings.menu = l10n.designMenu();
    strings.cancel = l10n.designCancel();
    strings.back = l10n.designBack();
    strings.somethingWentWrong = l10n.designSomethingWentWrong();
    strings.writeUnconfirmed = l10n.designWriteUnconfirmed();
    strings.noConnection = l10n.errorNoConnection();
    strings.noAccess = l10n.errorNoAccess();
    strings.notFound = l10n.errorNotFound();
    strings.notSaved = l10n.errorNotSaved();
    strings.sessionExpired = l10n.errorSessionExpired();
    strings.recordChanged = l10n.errorRecordChanged();
    strings.signInRefused = l10n.errorSignInRefused();
    strings.registrationRefused = l10n.errorRegistrationRefused();
    return strings;
}

const DesignStrings &DesignStrings::current()
{
    return installed();
}

void DesignStrings::install(DesignStrings strings)
{
    installed() = std::move(strings);
}

} // namespace tavrik
