#pragma once

#include "core/api/frappe_client.h"
#include "core/state/provider.h"
#include "features/team/domain/position_option.h"
#include "features/team/domain/team_command_results.h"
#include "features/team/domain/team_member.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <memory>

namespace tavrik {

// The company's staff on the server: the staff list, whether the signed-in user may invite and
// manage staff, the positions offered for invitations, and the four staff commands. Every call
// goes straight to the server (none is queued), so its failure reaches the user who acted.
class TeamRepository
{
public:
    static inline const QString membersPath =
        QStringLiteral("tavrik_manufacturing.api.staff.members");
    static inline const QString canInvitePath =
        QStringLiteral("tavrik_manufacturing.api.staff.can_invite");
    static inline const QString positionsPath =
        QStringLiteral("tavrik_manufacturing.api.invitations.positions");
    static inline const QString invitePath =
        QStringLiteral("tavrik_manufacturing.api.invitations.invite");
    static inline const QString changePositionPath =
        QStringLiteral("tavrik_manufacturing.api.staff.change_position");
    static inline const QString deactivatePath =
        QStringLiteral("tavrik_manufacturing.api.staff.deactivate");
    static inline const QString reactivatePath =
        QStringLiteral("tavrik_manufacturing.api.staff.reactivate");

    // Failure texts of replies that are not what the server promised; the same in every
    // interface language.
    static const QString membersNotAListMessage;
    static const QString positionsNotAListMessage;
    static const QString emailRequiredMessage;
    static const QString positionRequiredMessage;
    static const QString changePositionFailedMessage;
    static const QString deactivateFailedMessage;
    static const QString reactivateFailedMessage;

    explicit TeamRepository(FrappeClient client);

    // Every account, enabled or not, in the server's order.
    QCoro::Task<QList<TeamMember>> fetchTeamMembers() const;
    // Only true or 1 is yes.
    QCoro::Task<bool> canInvite() const;
    QCoro::Task<QList<PositionOption>> fetchPositions() const;
    // Sends all three, trimmed, the e-mail lower-cased; a refusal with HTTP 403 is raised as
    // TeamForbiddenException.
    QCoro::Task<TeamInviteResult> inviteEmployee(QString email, QString firstName,
                                                 QString position) const;
    QCoro::Task<ChangePositionResult> changePosition(QString email, QString position) const;
    QCoro::Task<DeactivateResult> deactivate(QString email) const;
    QCoro::Task<ReactivateResult> reactivate(QString email) const;

private:
    // The payload of a list method, when it is a list: its maps.
    QCoro::Task<QList<QJsonObject>> fetchMaps(QString path, QString notAListMessage) const;
    // Posts a staff command and returns its payload when that is a non-empty map.
    QCoro::Task<QJsonObject> command(QString path, MethodParams params,
                                     QString unexpectedMessage) const;
    // The command of one account, named by its e-mail, which it checks first.
    QCoro::Task<QJsonObject> accountCommand(QString path, QString email,
                                            QString unexpectedMessage) const;

    FrappeClient m_client;
};

// Built on the session's server client: a new session gets a new repository.
extern Provider<std::shared_ptr<const TeamRepository>> teamRepositoryProvider;

} // namespace tavrik
