#pragma once

#include "core/design/cards/app_card.h"
#include "features/team/domain/team_member.h"

#include <functional>

namespace tavrik {

class AppLocalizations;
class IconButton;

// One member's card: the avatar, the name over the e-mail (and, when access is revoked, the
// position), the position's or "Access Revoked" chip, and, when the viewer may manage staff
// and the card is not the viewer's own, the member's menu (active) or the restore button
// (revoked). The menu also opens on a right-click.
class TeamMemberCard : public AppCard
{
    Q_OBJECT
public:
    struct Actions
    {
        std::function<void(const TeamMember &)> changePosition;
        std::function<void(const TeamMember &)> deactivate;
        std::function<void(const TeamMember &)> reactivate;
    };

    TeamMemberCard(const TeamMember &member, bool isSelf, bool canManage,
                   const AppLocalizations &l10n, Actions actions, QWidget *parent = nullptr);

    const TeamMember &member() const { return m_member; }
    // The menu button or the restore button; null when the card has no control.
    IconButton *control() const { return m_control; }
    // What the control does: opens the menu under it, or asks to restore access.
    void activateControl();
    // Opens the member's menu at that point of the screen (active members with a control),
    // starting there or, aligned right, ending there.
    void openMenu(const QPoint &globalPosition, Qt::Alignment side = Qt::AlignLeft);

private:
    QWidget *buildContent(const AppLocalizations &l10n);

    TeamMember m_member;
    bool m_hasControl;
    Actions m_actions;
    IconButton *m_control = nullptr;
    QString m_changeLabel;
    QString m_revokeLabel;
};

} // namespace tavrik
