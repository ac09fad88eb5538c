/*
 * Composes the warnings about unsaved work for closing and for signing out. Both share
 * unsavedWorkText and differ only in the closing sentence they hand it.
 */
#include "features/outbox/presentation/unsaved_work_text.h"

#include "l10n/app_localizations.h"

#include <QStringList>

namespace tavrik {

namespace {

// One sentence per kind the work holds, then `closing`.
QString unsavedWorkText(const UnsavedWork &work, const AppLocalizations &l10n,
                        const QString &closing)
{
    QStringList sentences;
    // A kind with a count of zero gets no sentence: 2 commands and 0 removals give the commands
    // sentence and the closing one, joined by a space.
    if (work.commands > 0)
        sentences.append(l10n.outboxUnsavedCommandsLost(work.commands));
    if (work.removals > 0)
        sentences.append(l10n.outboxUnsavedRemovalsBack(work.removals));
    sentences.append(closing);
    return sentences.join(QLatin1Char(' '));
}

} // namespace

QString unsavedOnCloseText(const UnsavedWork &work, const AppLocalizations &l10n)
{
    return unsavedWorkText(work, l10n, l10n.outboxCloseKeepOpen());
}

QString unsavedOnSignOutText(const UnsavedWork &work, const AppLocalizations &l10n)
{
    return unsavedWorkText(work, l10n, l10n.outboxSignOutKeptInWindow());
}

} // namespace tavrik
