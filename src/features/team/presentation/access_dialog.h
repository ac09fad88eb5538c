#pragma once

#include "core/design/overlays/request_dialog.h"
#include "core/state/container.h"
#include "features/team/domain/team_member.h"

#include <memory>

namespace tavrik {

class AppLocalizations;

// Asks to revoke a member's access (which also closes the member's sessions) or to restore it,
// and does so on confirmation.
class AccessDialog : public RequestDialog
{
    Q_OBJECT
public:
    enum class Change { revoke, restore };

    AccessDialog(Container &container, QWidget *parent, TeamMember member, Change change);

protected:
    void submit() override;

private:
    Container &m_container;
    std::shared_ptr<const AppLocalizations> m_l10n;
    TeamMember m_member;
    Change m_change;
};

} // namespace tavrik
