#pragma once

#include <QString>

#include <exception>
#include <optional>
#include <string>

namespace tavrik {

class HttpError;

// Every failure of a server call, with a message that can be shown to the user unchanged and
// the server's machine-readable code (its `ai_error_code`) when it sent one.
class FrappeException : public std::exception
{
public:
    const QString &message() const { return m_message; }
    const std::optional<QString> &code() const { return m_code; }
    const char *what() const noexcept override { return m_what.c_str(); }

    // The kind a failure of the HTTP client stands for; never fails.
    static std::exception_ptr fromHttpError(const HttpError &error);

protected:
    FrappeException(QString message, std::optional<QString> code);

private:
    QString m_message;
    std::optional<QString> m_code;
    std::string m_what;
};

// No connection, or a connect or receive time-out: a queued command stays queued.
class NetworkFailure : public FrappeException
{
public:
    static const QString defaultMessage;
    NetworkFailure();

protected:
    explicit NetworkFailure(QString message);
};

// A write whose connection broke after the server may have read it, before any answer came: it
// may have been carried out. The network layer never sends it again by itself; a queued command
// stays queued with its key, as after any network failure, and a direct write's user checks
// before trying again.
class UnconfirmedWriteFailure : public NetworkFailure
{
public:
    static const QString defaultMessage;
    UnconfirmedWriteFailure();
};

// HTTP 400 and 417: the server refused the input.
class ValidationFailure : public FrappeException
{
public:
    static const QString defaultMessage;
    explicit ValidationFailure(QString message = defaultMessage, std::optional<QString> code = {});
};

// HTTP 401, or a refused sign-in.
class AuthFailure : public FrappeException
{
public:
    static const QString defaultMessage;
    explicit AuthFailure(QString message = defaultMessage);
};

// HTTP 403.
class PermissionFailure : public FrappeException
{
public:
    static const QString defaultMessage;
    explicit PermissionFailure(QString message = defaultMessage, std::optional<QString> code = {});
};

// HTTP 403 whose reply says the session has expired: the framework then answers as a guest, who
// may not call the method. The call itself was never judged.
class SessionExpiredFailure : public PermissionFailure
{
public:
    using PermissionFailure::PermissionFailure;
};

// HTTP 404, or a lookup that found nothing.
class NotFoundFailure : public FrappeException
{
public:
    static const QString defaultMessage;
    explicit NotFoundFailure(QString message = defaultMessage);
};

// HTTP 409: someone else changed the record.
class ConflictFailure : public FrappeException
{
public:
    static const QString defaultMessage;
    explicit ConflictFailure(QString message = defaultMessage);
};

// Every other status and every other failure of the HTTP client.
class ServerFailure : public FrappeException
{
public:
    static const QString defaultMessage;
    explicit ServerFailure(QString message = defaultMessage, std::optional<QString> code = {});
};

} // namespace tavrik
