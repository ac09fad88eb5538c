#pragma once

#include "core/api/frappe_exception.h"

#include <QString>

#include <exception>

namespace tavrik {

// The server refused an invitation (HTTP 403): the signed-in user may not invite. Deliberately
// no FrappeException, so the invite dialog can tell it from other refusals; it keeps the refusal
// so that the dialog words it as any other failure.
class TeamForbiddenException : public std::exception
{
public:
    explicit TeamForbiddenException(PermissionFailure refusal)
        : m_refusal(std::move(refusal))
    {
    }

    const PermissionFailure &refusal() const { return m_refusal; }
    const QString &message() const { return m_refusal.message(); }
    const char *what() const noexcept override { return m_refusal.what(); }

private:
    PermissionFailure m_refusal;
};

} // namespace tavrik
