#pragma once

#include "core/design/overlays/icon_menu.h"

namespace tavrik {

class AppLocalizations;

// The menu of a conversation in the sidebar's history: "Rename", and "Delete" in the error
// colour, icon and text alike, as it cannot be undone. Rows are 48 high.
class ThreadMenu : public IconMenu
{
    Q_OBJECT
public:
    explicit ThreadMenu(const AppLocalizations &l10n, QWidget *parent = nullptr);

    QAction *renameAction() const { return m_rename; }
    QAction *deleteAction() const { return m_delete; }

Q_SIGNALS:
    void renameChosen();
    void deleteChosen();

private:
    QAction *m_rename;
    QAction *m_delete;
};

} // namespace tavrik
