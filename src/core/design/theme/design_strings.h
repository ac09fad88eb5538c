#pragma once

#include <QString>

namespace tavrik {

class AppLocalizations;

// The few localised texts the shared components show on their own. The root view installs the
// texts of the interface language (and again whenever the language changes); a component reads
// them when it is built.
struct DesignStrings
{
    // The English texts, as the English catalogue gives them: what shows before the root view
    // installs a language.
    DesignStrings();
    // The texts of that interface language.
    explicit DesignStrings(const AppLocalizations &l10n);

    QString statusPrefix; // before a status chip's label, for readers
    QString menu;         // tool tip of the drawer button
    QString cancel;       // confirmation dialogs
    QString back;         // tool tip of the back button
    // Shown for a failure that carries no message of the server's, by its kind.
    QString somethingWentWrong;
    QString serverError; // a 5xx that told of an error inside the server
    QString writeUnconfirmed;
    QString writeAnswerUnreadable; // a write's success answer that cannot be read
    QString badCertificate;
    QString plainHttpToTlsPort;
    QString httpsNotAnswered;
    QString keyringLocked; // the protected storage failed, most often because it is locked
    QString tooManyRequests;
    QString noConnection;
    QString noAccess;
    QString notFound;
    QString notSaved;
    QString sessionExpired;
    QString recordChanged;
    QString signInRefused;
    QString registrationRefused;

    // The texts of that interface language.
    static DesignStrings of(const AppLocalizations &l10n);

    static const DesignStrings &current();
    static void install(DesignStrings strings);
};

} // namespace tavrik
