/*
 * Builds the results of the four staff commands from their JSON replies. Each reader first unwraps
 * the payload and then takes its fields from the unwrapped object. Most fields are read leniently
 * through shared helpers, but the invitation's position and next step must be texts when present.
 */
#include "features/team/domain/team_command_results.h"

#include "core/api/json_type_error.h"
#include "core/json/json_numbers.h"
#include "core/json/loose_json.h"
#include "features/team/domain/team_json.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace tavrik {

namespace {

using teamJson::isYes;
using teamJson::text;

// A present value that must be a text or null; absent and null read as none.
std::optional<QString> optionalText(const QJsonObject &json, const char *key)
{
    // An empty text is returned as a text, not as none, so callers can tell a field sent empty
    // from one left out.
    const QJsonValue value = json.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        throw JsonTypeError(std::string("The invitation reply holds an unexpected \"") + key +
                            "\".");
    return value.toString();
}

} // namespace

TeamInviteResult TeamInviteResult::fromJson(const QJsonObject &reply)
{
    const QJsonObject json = teamJson::unwrap(reply);
    TeamInviteResult result;
    result.user = text(json.value(QLatin1String("user")));
    // An absent or null position becomes shopFloor through fromId, whereas a number here raises
    // JsonTypeError and no result is returned.
    result.position = EmployeePosition::fromId(optionalText(json, "position"));
    result.passwordSet = isYes(json.value(QLatin1String("password_set")));
    result.nextStep = optionalText(json, "next_step");
    return result;
}

ChangePositionResult ChangePositionResult::fromJson(const QJsonObject &payload)
{
    const QJsonObject json = teamJson::unwrap(payload);
    ChangePositionResult result;
    result.user = text(json.value(QLatin1String("user")));
    // Kept as the server's text, not turned into an EmployeePosition as in the invitation, so an
    // unknown position isn't replaced by shopFloor.
    result.position = text(json.value(QLatin1String("position")));
    const QJsonValue roles = json.value(QLatin1String("roles"));
    // A null role is written out as "null" before the text helper sees it, so it keeps its place
    // in the list; a value that is no array gives no roles.
    if (roles.isArray())
        for (const QJsonValue &role : roles.toArray())
            result.roles.append(role.isNull() ? QStringLiteral("null") : text(role));
    result.enabled = isYes(json.value(QLatin1String("enabled")));
    return result;
}

DeactivateResult DeactivateResult::fromJson(const QJsonObject &payload)
{
    const QJsonObject json = teamJson::unwrap(payload);
    DeactivateResult result;
    result.user = text(json.value(QLatin1String("user")));
    result.enabled = isYes(json.value(QLatin1String("enabled")));
    result.sessionsClosed = sessionCount(json.value(QLatin1String("sessions_closed")));
    result.status = text(json.value(QLatin1String("status")));
    return result;
}

ReactivateResult ReactivateResult::fromJson(const QJsonObject &payload)
{
    const QJsonObject json = teamJson::unwrap(payload);
    ReactivateResult result;
    result.user = text(json.value(QLatin1String("user")));
    result.enabled = isYes(json.value(QLatin1String("enabled")));
    result.status = text(json.value(QLatin1String("status")));
    return result;
}

// A value in which jsonFigure finds no figure counts as 0 sessions, not as none. With a figure,
// the outcome is the truncated integer that looseTruncatedInteger returns.
std::optional<qint64> sessionCount(const QJsonValue &value)
{
    if (!jsonFigure(value))
        return 0;
    return looseTruncatedInteger(value);
}

} // namespace tavrik
