/*
 * Builds a staff member from one loosely typed JSON map and gives missing fields a substitute. The
 * e-mail is settled first, because both names fall back on it, and the roles are read before the
 * position, which is derived from them when no position id is sent.
 */
#include "features/team/domain/team_member.h"

#include "core/json/loose_json.h"
#include "features/team/domain/team_json.h"

#include <QJsonArray>

namespace tavrik {

namespace {

// Roles come as {"role": …} maps or as plain texts; anything else is skipped.
QStringList rolesOf(const QJsonValue &value)
{
    QStringList roles;
    if (!value.isArray())
        return roles;
    for (const QJsonValue &element : value.toArray()) {
        if (element.isString()) {
            roles.append(element.toString());
        } else if (element.isObject()) {
            const QJsonValue role = element.toObject().value(QLatin1String("role"));
            // Null and missing roles are kept out here, since value_or would turn them into empty
            // entries.
            if (!role.isNull() && !role.isUndefined())
                roles.append(jsonTextForm(role).value_or(QString()));
        }
    }
    return roles;
}

} // namespace

TeamMember TeamMember::fromJson(const QJsonObject &json)
{
    TeamMember member;
    // An email that is no text (null, a list, a map) is as good as none: the name stands in.
    const QJsonValue email = json.value(QLatin1String("email"));
    member.email =
        teamJson::text(jsonTextForm(email) ? email : json.value(QLatin1String("name"))).trimmed();
    const QString firstName = teamJson::text(json.value(QLatin1String("first_name"))).trimmed();
    // Without a first name the part before "@" serves: "sales@shop" gives "sales".
    member.firstName =
        firstName.isEmpty() ? member.email.section(QLatin1Char('@'), 0, 0) : firstName;
    const QJsonValue fullName = json.value(QLatin1String("full_name"));
    // The first name as sent stands in here, not the part cut from the e-mail, so a member with
    // neither name is displayed under the whole e-mail.
    member.displayName = fullName.isNull() || fullName.isUndefined()
                             ? firstName
                             : teamJson::text(fullName).trimmed();
    if (member.displayName.isEmpty())
        member.displayName = member.email;
    member.roles = rolesOf(json.value(QLatin1String("roles")));
    const QJsonValue position = json.value(QLatin1String("position"));
    // A position id wins over the roles; an empty or non-text position counts as absent.
    member.position = position.isString() && !position.toString().isEmpty()
                          ? EmployeePosition::fromId(position.toString())
                          : EmployeePosition::fromRoles(member.roles);
    member.enabled = teamJson::isYes(json.value(QLatin1String("enabled")));
    member.isOwner = teamJson::isYes(json.value(QLatin1String("is_owner")));
    return member;
}

} // namespace tavrik
