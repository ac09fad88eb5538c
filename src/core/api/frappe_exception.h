#pragma once

#include <QString>

#include <chrono>
#include <exception>
#include <optional>
#include <string>

namespace tavrik {

class HttpError;

// Words the server wrote for the user (its `_server_messages`, the `exception` of a refusal, or
// a refusal in its reply), kept apart from the client's own descriptions because they are shown
// as they came.
struct ServerMessage
{
    QString text;
};

// Every failure of a server call: its kind, the server's message and machine-readable code (its
// `ai_error_code`) when it sent them, and a message for logs and peers. The user reads the
// server's message, else a text of the kind in the interface language (errorMessageOf); the
// client's own descriptions are English and never shown. A kind's default description is that
// kind's text in the English catalogue, so a log reads as the English interface would.
class FrappeException : public std::exception
{
public:
    // The server's message when it sent one, else the raiser's English description.
    const QString &message() const { return m_message; }
    const std::optional<QString> &serverMessage() const { return m_serverMessage; }
    const std::optional<QString> &code() const { return m_code; }
    const char *what() const noexcept override { return m_what.c_str(); }

    // The kind a failure of the HTTP client stands for; never fails.
    static std::exception_ptr fromHttpError(const HttpError &error);

protected:
    FrappeException(QString description, std::optional<QString> code);
    FrappeException(ServerMessage message, std::optional<QString> code);

private:
    QString m_message;
    std::optional<QString> m_serverMessage;
    std::optional<QString> m_code;
    std::string m_what;
};

// No connection, or a connect or receive time-out: a queued command stays queued.
class NetworkFailure : public FrappeException
{
public:
    static QString defaultMessage();
    NetworkFailure();

protected:
    explicit NetworkFailure(QString description);
};

// A write whose connection broke after the server may have read it, before any answer came: it
// may have been carried out. The network layer never sends it again by itself; a queued command
// stays queued with its key, as after any network failure, and a direct write's user checks
// before trying again.
class UnconfirmedWriteFailure : public NetworkFailure
{
public:
    static QString defaultMessage();
    UnconfirmedWriteFailure();

protected:
    explicit UnconfirmedWriteFailure(QString description);
};

// A write answered with a success status whose body cannot be read as the server's reply (cut
// short, empty, a page that is not JSON): the server may have carried it out, as above.
class UnreadableWriteAnswerFailure : public UnconfirmedWriteFailure
{
public:
    static QString defaultMessage();
    UnreadableWriteAnswerFailure();
};

// The server is not reached the way its address says (a refused certificate, or http and https
// mixed up at its port): trying again changes nothing until the address changes, and nothing
// secret goes to such an address.
class ConnectionSecurityFailure : public NetworkFailure
{
protected:
    explicit ConnectionSecurityFailure(QString description);
};

// The server's certificate was refused: no connection was made, and none is made past it.
class CertificateFailure : public ConnectionSecurityFailure
{
public:
    static QString defaultMessage();
    CertificateFailure();
};

// A request in plain HTTP reached a port that speaks only TLS (its proxy answered 400 with a
// page saying so): the address must start with https://.
class PlainHttpToTlsPortFailure : public ConnectionSecurityFailure
{
public:
    static QString defaultMessage();
    PlainHttpToTlsPortFailure();
};

// A request over https reached a port that answers only in plain http: there is no certificate
// to trust or refuse. The server may be reached over http, unprotected.
class HttpsNotAnsweredFailure : public ConnectionSecurityFailure
{
public:
    static QString defaultMessage();
    HttpsNotAnsweredFailure();
};

// HTTP 400 and 417: the server refused the input.
class ValidationFailure : public FrappeException
{
public:
    static QString defaultMessage();
    explicit ValidationFailure(QString description = defaultMessage(),
                               std::optional<QString> code = {});
    explicit ValidationFailure(ServerMessage message, std::optional<QString> code = {});
};

// HTTP 401, or a refused sign-in or registration.
class AuthFailure : public FrappeException
{
public:
    static QString defaultMessage();
    explicit AuthFailure(QString description = defaultMessage());
    explicit AuthFailure(ServerMessage message);
};

// A sign-in the server refused: the email or the password is wrong.
class SignInRefusedFailure : public AuthFailure
{
public:
    static QString defaultMessage();
    SignInRefusedFailure();
};

// A registration the server refused without saying why.
class RegistrationRefusedFailure : public AuthFailure
{
public:
    static QString defaultMessage();
    RegistrationRefusedFailure();
};

// HTTP 403.
class PermissionFailure : public FrappeException
{
public:
    static QString defaultMessage();
    explicit PermissionFailure(QString description = defaultMessage(),
                               std::optional<QString> code = {});
    explicit PermissionFailure(ServerMessage message, std::optional<QString> code = {});
};

// HTTP 403 whose reply says the session has expired (flagged, or in the framework's own words):
// the framework then answers as a guest, who may not call the method. The call itself was never
// judged.
class SessionExpiredFailure : public PermissionFailure
{
public:
    static QString defaultMessage();
    using PermissionFailure::PermissionFailure;
};

// HTTP 404, or a lookup that found nothing.
class NotFoundFailure : public FrappeException
{
public:
    static QString defaultMessage();
    explicit NotFoundFailure(QString description = defaultMessage());
    explicit NotFoundFailure(ServerMessage message);
};

// HTTP 409: someone else changed the record.
class ConflictFailure : public FrappeException
{
public:
    static QString defaultMessage();
    explicit ConflictFailure(QString description = defaultMessage());
    explicit ConflictFailure(ServerMessage message);
};

// Every other status and every other failure of the HTTP client.
class ServerFailure : public FrappeException
{
public:
    static QString defaultMessage();
    explicit ServerFailure(QString description = defaultMessage(),
                           std::optional<QString> code = {});
    explicit ServerFailure(ServerMessage message, std::optional<QString> code = {});
};

// HTTP 429: the server takes no more requests for now. `retryAfter` is the wait its Retry-After
// header asks for, when it sent one that can be read.
class TooManyRequestsFailure : public ServerFailure
{
public:
    static QString defaultMessage();
    TooManyRequestsFailure(const ServerFailure &failure,
                           std::optional<std::chrono::seconds> retryAfter)
        : ServerFailure(failure)
        , m_retryAfter(retryAfter)
    {
    }

    const std::optional<std::chrono::seconds> &retryAfter() const { return m_retryAfter; }

private:
    std::optional<std::chrono::seconds> m_retryAfter;
};

// A 5xx reply that tells of an error inside the server (the framework's `exception`, `exc_type`
// or traceback) and carries no message for the user: the server's internal state, for the log,
// never for the user, who reads that the server failed.
class InternalServerFailure : public ServerFailure
{
public:
    static QString defaultMessage();
    explicit InternalServerFailure(std::optional<QString> code = {});
};

// HTTP 502, 503 or 504: a proxy or gateway answered for a server it did not reach (or that did not
// answer it in time). Said as the server failure it is; a queued command stays queued, as for no
// connection.
class GatewayFailure : public ServerFailure
{
public:
    explicit GatewayFailure(const ServerFailure &failure)
        : ServerFailure(failure)
        , m_internal(dynamic_cast<const InternalServerFailure *>(&failure) != nullptr)
    {
    }

    // Whether the reply told of an error inside the server: the user then reads that the server
    // failed, as for any such error, not that something went wrong.
    bool toldOfInternalError() const { return m_internal; }

private:
    bool m_internal;
};

} // namespace tavrik
