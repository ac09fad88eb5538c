#pragma once

#include "features/team/domain/team_member.h"
#include "features/team/presentation/team_member_card.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace tavrik {

class AppLocalizations;
class MemberCardList;

// The staff list: the active members under "Employees", the revoked ones under "Deactivated
// Employees" — or, while nobody but the owner is in the company, the invitation to invite.
class TeamContent : public QWidget
{
    Q_OBJECT
public:
    struct Viewer
    {
        bool canManage = false;
        std::optional<QString> currentUser; // trimmed and lower-cased
    };

    TeamContent(const QList<TeamMember> &members, Viewer viewer,
                std::shared_ptr<const AppLocalizations> l10n, std::function<void()> onInvite,
                TeamMemberCard::Actions actions, QWidget *parent = nullptr);

    // Whether the company shows as the owner alone (or empty) with nobody revoked.
    static bool showsAlone(const QList<TeamMember> &members);

    MemberCardList *activeList() const { return m_active; }
    MemberCardList *revokedList() const { return m_revoked; }

private:
    void buildAlone(const AppLocalizations &l10n, bool canManage);
    void buildSections(const QList<TeamMember> &members);
    MemberCardList *section(const QString &title, const QList<TeamMember> &members,
                            QWidget *trailing);

    Viewer m_viewer;
    std::function<void()> m_onInvite;
    TeamMemberCard::Actions m_actions;
    std::shared_ptr<const AppLocalizations> m_l10n;
    MemberCardList *m_active = nullptr;
    MemberCardList *m_revoked = nullptr;
};

} // namespace tavrik
