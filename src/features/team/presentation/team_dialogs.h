#pragma once

#include "core/state/container.h"
#include "features/team/domain/team_command_results.h"
#include "features/team/domain/team_member.h"

class QWidget;

namespace tavrik {

class RequestDialog;
class InviteSuccessDialog;

// The dialogs of the team screen, each shown over the window of `parent` and deleted when it
// closes. They report to their opener through the staff list, which they refresh themselves.
RequestDialog *openInviteEmployeeDialog(Container &container, QWidget *parent);
InviteSuccessDialog *openInviteSuccessDialog(Container &container, QWidget *parent,
                                             const TeamInviteResult &result);
RequestDialog *openChangePositionDialog(Container &container, QWidget *parent,
                                        const TeamMember &member);
RequestDialog *openDeactivateDialog(Container &container, QWidget *parent,
                                    const TeamMember &member);
RequestDialog *openReactivateDialog(Container &container, QWidget *parent,
                                    const TeamMember &member);

// How the dialogs name a member: the display name, else the first name.
QString memberNameOf(const TeamMember &member);

} // namespace tavrik
