#pragma once

#include <QString>

#include <exception>
#include <string>

namespace tavrik {

// The server refused a claim for a reason the claim screen explains in its own words. Not a
// FrappeException: the screen shows its own text for each kind.
class ClaimRefusalException : public std::exception
{
public:
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_what.c_str(); }

protected:
    explicit ClaimRefusalException(QString message);

private:
    QString m_message;
    std::string m_what;
};

// The node has an owner already.
class ClaimAlreadyClaimedException : public ClaimRefusalException
{
public:
    ClaimAlreadyClaimedException();
};

// The launch code is not the one the node printed.
class ClaimCodeRefusedException : public ClaimRefusalException
{
public:
    ClaimCodeRefusedException();
};

} // namespace tavrik
