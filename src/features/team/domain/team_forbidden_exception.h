#pragma once

#include <QString>

#include <exception>
#include <string>

namespace tavrik {

// The server refused an invitation (HTTP 403): the signed-in user may not invite. Deliberately
// no FrappeException, so the invite dialog can tell it from other refusals.
class TeamForbiddenException : public std::exception
{
public:
    explicit TeamForbiddenException(QString message)
        : m_message(std::move(message))
        , m_what(m_message.toStdString())
    {
    }

    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    QString m_message;
    std::string m_what;
};

} // namespace tavrik
