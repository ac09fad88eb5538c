#pragma once

#include <QString>

namespace tavrik {

// The few localised texts the shared components show on their own. The root view installs the
// texts of the interface language (and again whenever the language changes); a component reads
// them when it is built.
struct DesignStrings
{
    QString statusPrefix = QStringLiteral("Status: "); // before a status chip's label, for readers
    QString menu = QStringLiteral("Menu");             // tool tip of the drawer button
    QString cancel = QStringLiteral("Cancel");         // confirmation dialogs
    QString back = QStringLiteral("Back");             // tool tip of the back button
    // Shown for a failure that carries no message of the server's.
    QString somethingWentWrong = QStringLiteral("Something went wrong.");
    // Shown for a write whose connection broke before the server answered.
    QString writeUnconfirmed = QStringLiteral(
        "The connection broke before the server answered. It may have been saved: check before "
        "trying again.");

    static const DesignStrings &current();
    static void install(DesignStrings strings);
};

} // namespace tavrik
