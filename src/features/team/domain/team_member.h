#pragma once

#include "features/team/domain/employee_position.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace tavrik {

// One user account of the company as the staff list reports it. `email` is the user's id on
// the server and the key the staff commands send.
struct TeamMember
{
    QString email;
    QString firstName;
    QString displayName;
    EmployeePosition position = EmployeePosition::shopFloor;
    QStringList roles;
    bool enabled = false;
    bool isOwner = false; // not part of equality

    // Never fails; a member without any id has an empty e-mail.
    static TeamMember fromJson(const QJsonObject &json);

    friend bool operator==(const TeamMember &a, const TeamMember &b)
    {
        return a.email == b.email && a.firstName == b.firstName && a.displayName == b.displayName &&
               a.position == b.position && a.roles == b.roles && a.enabled == b.enabled;
    }
};

} // namespace tavrik
