#pragma once

#include "core/design/cards/app_card.h"
#include "features/memory/domain/memory_fact.h"

#include <QPointer>

#include <functional>

class QPushButton;

namespace tavrik {

class AppLocalizations;
class IconButton;
class MemoryFactMenu;

// One remembered fact: its text beside the "Confirmed" or "System inferred" chip, its source on
// one line, and below a divider "Confirm" (while unconfirmed) and the fact's menu. A click or
// Enter anywhere else on the card opens the fact. While busy, "Confirm" and the menu are off.
class MemoryFactCard : public AppCard
{
    Q_OBJECT
public:
    struct Actions
    {
        std::function<void(const MemoryFact &)> view;
        std::function<void(const MemoryFact &)> confirm;
        std::function<void(const MemoryFact &)> edit;
        std::function<void(const MemoryFact &)> remove;
    };

    MemoryFactCard(const MemoryFact &fact, const AppLocalizations &l10n, Actions actions, bool busy,
                   QWidget *parent = nullptr);

    const MemoryFact &fact() const { return m_fact; }
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    // Null once the fact is confirmed.
    QPushButton *confirmButton() const { return m_confirm; }
    IconButton *menuButton() const { return m_menuButton; }
    // Opens the fact's menu under its button (nothing while busy); the menu on screen, or null.
    MemoryFactMenu *openMenu();

private:
    QWidget *buildActions(const AppLocalizations &l10n);
    void run(const std::function<void(const MemoryFact &)> &action);

    MemoryFact m_fact;
    Actions m_actions;
    bool m_busy = false;
    QPushButton *m_confirm = nullptr;
    IconButton *m_menuButton = nullptr;
    QString m_viewLabel, m_confirmLabel, m_editLabel, m_deleteLabel;
    QPointer<MemoryFactMenu> m_menu;
};

} // namespace tavrik
