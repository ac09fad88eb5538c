#pragma once

#include "features/team/domain/employee_position.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavrik {

// The reply of an invitation. Reading raises JsonTypeError when "position" or "next_step" is
// present but neither a text nor null.
struct TeamInviteResult
{
    QString user;
    EmployeePosition position = EmployeePosition::shopFloor;
    bool passwordSet = false;
    std::optional<QString> nextStep;

    static TeamInviteResult fromJson(const QJsonObject &reply);

    friend bool operator==(const TeamInviteResult &, const TeamInviteResult &) = default;
};

// The reply of a change of position; `position` is the raw wire id.
struct ChangePositionResult
{
    QString user;
    QString position;
    QStringList roles;
    bool enabled = false;

    static ChangePositionResult fromJson(const QJsonObject &payload);

    friend bool operator==(const ChangePositionResult &, const ChangePositionResult &) = default;
};

// The reply of revoking access, with how many sign-in sessions the server closed.
struct DeactivateResult
{
    QString user;
    bool enabled = false;
    std::optional<qint64> sessionsClosed = 0; // none: a number beyond the range of figures
    QString status;

    static DeactivateResult fromJson(const QJsonObject &payload);

    friend bool operator==(const DeactivateResult &, const DeactivateResult &) = default;
};

// The reply of restoring access.
struct ReactivateResult
{
    QString user;
    bool enabled = false;
    QString status;

    static ReactivateResult fromJson(const QJsonObject &payload);

    friend bool operator==(const ReactivateResult &, const ReactivateResult &) = default;
};

// The whole number a "sessions_closed" value stands for: a number cut to its whole part, a text
// holding a whole number, else 0; none for a number or digits beyond the range of figures.
std::optional<qint64> sessionCount(const QJsonValue &value);

} // namespace tavrik
