/*
 * Builds a two-row menu and forwards each row's action as a signal of its own, leaving the work to
 * whoever listens.
 */
#include "features/assistant/presentation/thread_menu.h"

#include "core/design/theme/glyphs.h"
#include "l10n/app_localizations.h"

namespace tavrik {

// Members are initialised in the order the class declares them, so that order decides which row is
// added first.
ThreadMenu::ThreadMenu(const AppLocalizations &l10n, QWidget *parent)
    : IconMenu(parent)
    , m_rename(addRow(glyph::modeEdit, l10n.navRename()))
    , m_delete(addRow(glyph::deleteOutline, l10n.navDelete(), true))
{
    connect(m_rename, &QAction::triggered, this, &ThreadMenu::renameChosen);
    connect(m_delete, &QAction::triggered, this, &ThreadMenu::deleteChosen);
}

} // namespace tavrik
