#pragma once

#include "core/state/container.h"
#include "features/team/domain/team_command_results.h"
#include "features/team/domain/team_member.h"

class QWidget;

namespace tavrik {

class TeamDialog;
class InviteSuccessDialog;

// The dialogs of the team screen, each shown over the window of `parent` and deleted when it
// closes. They report to their opener through the staff list, which they refresh themselves.
TeamDialog *openInviteEmployeeDialog(Container &container, QWidget *parent);
InviteSuccessDialog *openInviteSuccessDialog(Container &container, QWidget *parent,
                                             const TeamInviteResult &result);
TeamDialog *openChangePositionDialog(Container &container, QWidget *parent,
                                     const TeamMember &member);
TeamDialog *openDeactivateDialog(Container &container, QWidget *parent, const TeamMember &member);
TeamDialog *openReactivateDialog(Container &container, QWidget *parent, const TeamMember &member);

// How the dialogs name a member: the display name, else the first name.
QString memberNameOf(const TeamMember &member);

} // namespace tavrik
