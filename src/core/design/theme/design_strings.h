#pragma once

#include <QString>

namespace tavrik {

class AppLocalizations;

// The few localised texts the shared components show on their own. The root view installs the
// texts of the interface language (and again whenever the language changes); a component reads
// them when it is built.
struct DesignStrings
{
    QString statusPrefix = QStringLiteral("Status: "); // before a status chip's label, for readers
    QString menu = QStringLiteral("Menu");             // tool tip of the drawer button
    QString cancel = QStringLiteral("Cancel");         // confirmation dialogs
    QString back = QStringLiteral("Back");             // tool tip of the back button
    // Shown for a failure that carries no message of the server's, by its kind.
    QString somethingWentWrong = QStringLiteral("Something went wrong.");
    QString writeUnconfirmed = QStringLiteral(
        "The connection broke before the server answered. It may have been saved: check before "
        "trying again.");
    QString noConnection = QStringLiteral("No connection to the server.");
    QString noAccess = QStringLiteral("You don't have access to this.");
    QString notFound = QStringLiteral("Not found.");
    QString notSaved = QStringLiteral("That could not be saved.");
    QString sessionExpired = QStringLiteral("Your session has expired.");
    QString recordChanged = QStringLiteral("This record changed while you were editing it.");
    QString signInRefused = QStringLiteral("Incorrect email or password.");
    QString registrationRefused = QStringLiteral("Registration failed.");

    // The texts of that interface language.
    static DesignStrings of(const AppLocalizations &l10n);

    static const DesignStrings &current();
    static void install(DesignStrings strings);
};

} // namespace tavrik
