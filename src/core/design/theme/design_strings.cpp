/*
 * Keeps one shared set of texts for the design components, copied out of a localisation catalogue.
 * install replaces the whole set and current hands it out, falling back to English when nothing
 * has been installed yet.
 */
#include "core/design/theme/design_strings.h"

#include "l10n/app_localizations.h"
#include "l10n/lookup_app_localizations.h"

#include <optional>

namespace tavrik {

namespace {

// Empty until the root view installs a language: the English catalogue is read only if a
// component asks before that, never beside the interface language's at every start.
std::optional<DesignStrings> &installed()
{
    // Built on the first call, so it does not depend on the order in which static objects of other
    // source files are initialised.
    static std::optional<DesignStrings> strings;
    return strings;
}

} // namespace

DesignStrings::DesignStrings()
    : DesignStrings(*lookupAppLocalizations(QStringLiteral("en")))
{
}

DesignStrings::DesignStrings(const AppLocalizations &l10n)
    : statusPrefix(l10n.designStatusPrefix())
    , menu(l10n.designMenu())
    , cancel(l10n.designCancel())
    , back(l10n.designBack())
    , somethingWentWrong(l10n.designSomethingWentWrong())
    , serverError(l10n.errorServer())
    , writeUnconfirmed(l10n.designWriteUnconfirmed())
    , writeAnswerUnreadable(l10n.errorWriteAnswerUnreadable())
    , badCertificate(l10n.errorBadCertificate())
    , plainHttpToTlsPort(l10n.errorPlainHttpToTlsPort())
    , httpsNotAnswered(l10n.errorHttpsNotAnswered())
    , keyringLocked(l10n.errorKeyringLocked())
    , tooManyRequests(l10n.errorTooManyRequests())
    , noConnection(l10n.errorNoConnection())
    , noAccess(l10n.errorNoAccess())
    , notFound(l10n.errorNotFound())
    , notSaved(l10n.errorNotSaved())
    , sessionExpired(l10n.errorSessionExpired())
    , recordChanged(l10n.errorRecordChanged())
    , signInRefused(l10n.errorSignInRefused())
    , registrationRefused(l10n.errorRegistrationRefused())
{
}

DesignStrings DesignStrings::of(const AppLocalizations &l10n)
{
    return DesignStrings(l10n);
}

const DesignStrings &DesignStrings::current()
{
    // The fallback is stored, so the English catalogue is looked up at most once here. Once a set
    // is installed this branch is no longer taken.
    if (!installed())
        installed().emplace();
    return *installed();
}

void DesignStrings::install(DesignStrings strings)
{
    // Assigns into the same optional, so a reference obtained earlier from current reads the new
    // texts, while strings already copied from it stay as they were.
    installed() = std::move(strings);
}

} // namespace tavrik
