#pragma once

#include "core/state/async_provider.h"
#include "core/state/container.h"
#include "features/team/domain/position_option.h"
#include "features/team/domain/team_member.h"

#include <QCoro/QCoroTask>
#include <QList>

namespace tavrik {

// Every account of the company, enabled and revoked alike and the owner included, in the
// server's order. Released when nothing watches it; the staff commands invalidate it.
extern AsyncProvider<QList<TeamMember>> teamMembersProvider;

// The positions the server offers for invitations, while an invite or change-position dialog
// is open.
extern AsyncProvider<QList<PositionOption>> teamPositionsProvider;

// Whether the signed-in user may invite and manage staff; false without asking the server
// while nobody is signed in (or before the session is known). The server decides; the screens
// present this right as the owner's.
extern AsyncProvider<bool> canInviteProvider;

// After a staff command that was (or may have been) carried out: has the staff list read again
// and returns once that read has settled, so the control that sent it stays busy until then.
QCoro::Task<> rereadTeam(Container &container);

} // namespace tavrik
