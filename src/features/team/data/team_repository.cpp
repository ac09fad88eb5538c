/*
 * Turns each staff operation into a server method call and its reply into a domain type. Reads and
 * commands share a few private helpers that send the call, unwrap the payload and reject one of
 * the wrong shape with a text given by the caller. The methods are coroutines that take their
 * arguments by value, which keeps them alive in the frame while the reply is awaited. No member is
 * touched after a method's first co_await, so a call under way can finish even when the repository
 * is released.
 */
#include "features/team/data/team_repository.h"

#include "core/api/frappe_exception.h"
#include "core/api/http_client_providers.h"
#include "core/api/method_payload.h"
#include "features/team/domain/team_forbidden_exception.h"
#include "features/team/domain/team_json.h"

namespace tavrik {

// A members reply of the wrong shape fails with this text, so it can't be mistaken for a company
// without staff.
const QString TeamRepository::membersNotAListMessage = QStringLiteral(
    "Сервер не вернул список сотрудников. Показывать пустую команду там, где люди есть, — хуже, "
    "чем сказать об этом.");
const QString TeamRepository::positionsNotAListMessage =
    QStringLiteral("Сервер не вернул список должностей. Приглашать вслепую нельзя: за должностью "
                   "стоят права.");
const QString TeamRepository::emailRequiredMessage = QStringLiteral("Email is required.");
const QString TeamRepository::positionRequiredMessage = QStringLiteral("Position is required.");
const QString TeamRepository::changePositionFailedMessage =
    QStringLiteral("Failed to change position: unexpected response from server.");
const QString TeamRepository::deactivateFailedMessage =
    QStringLiteral("Failed to deactivate employee: unexpected response from server.");
const QString TeamRepository::reactivateFailedMessage =
    QStringLiteral("Failed to reactivate employee: unexpected response from server.");

namespace {

QString normalisedEmail(const QString &email)
{
    return email.trimmed().toLower();
}

} // namespace

TeamRepository::TeamRepository(FrappeClient client)
    : m_client(std::move(client))
{
}

QCoro::Task<QList<QJsonObject>> TeamRepository::fetchMaps(QString path,
                                                          QString notAListMessage) const
{
    // The call runs on a copy in this frame: the repository may go with the session meanwhile.
    const FrappeClient client = m_client;
    auto call = client.callMethod(path);
    const QJsonObject reply = co_await std::move(call);
    // The caller's text travels down to this check, so each list names its own failure although
    // both share the code.
    co_return payloadObjects(messageOrData(reply), notAListMessage);
}

QCoro::Task<QList<TeamMember>> TeamRepository::fetchTeamMembers() const
{
    auto fetching = fetchMaps(membersPath, membersNotAListMessage);
    const QList<QJsonObject> maps = co_await std::move(fetching);
    co_return objectsAs<TeamMember>(maps);
}

QCoro::Task<bool> TeamRepository::canInvite() const
{
    const FrappeClient client = m_client;
    auto call = client.callMethod(canInvitePath);
    const QJsonObject reply = co_await std::move(call);
    // The answer goes through the strict yes test, so an unexpected reply counts as no right to
    // invite rather than as an error.
    co_return teamJson::isYes(messageOrData(reply));
}

QCoro::Task<QList<PositionOption>> TeamRepository::fetchPositions() const
{
    auto fetching = fetchMaps(positionsPath, positionsNotAListMessage);
    const QList<QJsonObject> maps = co_await std::move(fetching);
    co_return objectsAs<PositionOption>(maps);
}

QCoro::Task<TeamInviteResult> TeamRepository::inviteEmployee(QString email, QString firstName,
                                                             QString position) const
{
    const FrappeClient client = m_client;
    // Unlike in changePosition, empty values are not refused here; after trimming they go to the
    // server as they are.
    const MethodParams params{{QStringLiteral("email"), normalisedEmail(email)},
                              {QStringLiteral("first_name"), firstName.trimmed()},
                              {QStringLiteral("position"), position.trimmed()}};
    std::optional<QJsonObject> reply;
    try {
        auto call = client.callMethod(invitePath, params, true);
        // Only the permission refusal is translated. Other failures pass unchanged, among them the
        // UnconfirmedWriteFailure by which the invite controller decides to read the staff list
        // again.
        reply = co_await std::move(call);
    } catch (const PermissionFailure &refused) {
        throw TeamForbiddenException(refused);
    }
    co_return TeamInviteResult::fromJson(*reply);
}

QCoro::Task<QJsonObject> TeamRepository::command(QString path, MethodParams params,
                                                 QString unexpectedMessage) const
{
    // Copied for the same reason as in fetchMaps: the frame needs a client of its own while it
    // waits.
    const FrappeClient client = m_client;
    auto call = client.callMethod(path, params, true);
    const QJsonObject reply = co_await std::move(call);
    co_return filledPayloadObject(messageOrData(reply), unexpectedMessage);
}

QCoro::Task<ChangePositionResult> TeamRepository::changePosition(QString email,
                                                                 QString position) const
{
    const QString user = normalisedEmail(email);
    const QString wanted = position.trimmed();
    // Both checks look at the cleaned values, so a position of blanks is refused without a
    // request. The e-mail comes first, so its message wins when both are empty. Being thrown in a
    // coroutine, the failure reaches the caller at its co_await, not at the call.
    if (user.isEmpty())
        throw ValidationFailure(emailRequiredMessage);
    if (wanted.isEmpty())
        throw ValidationFailure(positionRequiredMessage);
    auto sending = command(changePositionPath,
                           {{QStringLiteral("email"), user}, {QStringLiteral("position"), wanted}},
                           changePositionFailedMessage);
    const QJsonObject payload = co_await std::move(sending);
    co_return ChangePositionResult::fromJson(payload);
}

// Shared by deactivate and reactivate, which differ only in path, failure text and result type.
// The path and text are handed on to command, which does the sending.
QCoro::Task<QJsonObject> TeamRepository::accountCommand(QString path, QString email,
                                                        QString unexpectedMessage) const
{
    const QString user = normalisedEmail(email);
    if (user.isEmpty())
        throw ValidationFailure(emailRequiredMessage);
    auto sending = command(path, {{QStringLiteral("email"), user}}, unexpectedMessage);
    co_return co_await std::move(sending);
}

QCoro::Task<DeactivateResult> TeamRepository::deactivate(QString email) const
{
    auto sending = accountCommand(deactivatePath, std::move(email), deactivateFailedMessage);
    const QJsonObject payload = co_await std::move(sending);
    co_return DeactivateResult::fromJson(payload);
}

QCoro::Task<ReactivateResult> TeamRepository::reactivate(QString email) const
{
    auto sending = accountCommand(reactivatePath, std::move(email), reactivateFailedMessage);
    const QJsonObject payload = co_await std::move(sending);
    co_return ReactivateResult::fromJson(payload);
}

// Watching the client has the repository rebuilt when the client changes. Holders of the former
// one keep it alive through their shared pointer.
Provider<std::shared_ptr<const TeamRepository>>
    teamRepositoryProvider("teamRepository", [](Ref &ref) {
        return std::make_shared<const TeamRepository>(ref.watch(frappeClientProvider));
    });

} // namespace tavrik
