#pragma once

#include "core/api/http_client.h"
#include "core/auth/auth_credentials.h"
#include "core/state/provider.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace tavrik {

// The calls made before or outside a session, on the plain client and absolute addresses:
// sign-in, the session check, sign-out, one-time codes, registration and invitations.
// HTTP and transport failures arrive as FrappeException kinds unless a call says otherwise.
class AuthRepository
{
public:
    explicit AuthRepository(std::shared_ptr<HttpClient> http);

    // Logs in, finds the user name and asks for API keys; session credentials when the server
    // gives no keys. HTTP 401 is a SignInRefusedFailure.
    QCoro::Task<AuthCredentials> signIn(QString serverUrl, QString password, QString login) const;
    // The user name the server reports; AuthFailure when it refuses the credentials.
    QCoro::Task<QString> verify(QString serverUrl, AuthCredentials credentials) const;
    // Logs out; HTTP and transport failures are ignored.
    QCoro::Task<> signOut(QString serverUrl, AuthCredentials credentials) const;

    // Each returns the reply's `message` object (empty when there is none). A reply whose body
    // is not JSON is a ServerFailure, whatever its status.
    QCoro::Task<QJsonObject> requestOtp(QString serverUrl, QString phone) const;
    QCoro::Task<QJsonObject> verifyOtp(QString serverUrl, QString code, QString phone,
                                       QString sessionId) const;
    // Fails with AuthFailure when the reply's status is not "ok": with the server's refusal when it
    // gives one, else a RegistrationRefusedFailure.
    QCoro::Task<QJsonObject> registerCompany(QString serverUrl, QString companyName, QString email,
                                             QString ownerName, QString password,
                                             QString phone) const;
    QCoro::Task<QJsonObject> getInvitationInfo(QString serverUrl, QString token) const;
    QCoro::Task<QJsonObject> acceptInvitation(QString serverUrl, QString fullName, QString phone,
                                              QString token) const;

    // The session identifier of a login's Set-Cookie values: the first "sid=" piece that is
    // neither empty nor "Guest".
    static std::optional<QString> sidFrom(const QList<QByteArray> &setCookieValues);

    friend bool operator==(const AuthRepository &, const AuthRepository &) = default;

private:
    QCoro::Task<HttpResponse> send(HttpRequest request) const;
    // The reply's `message` object; none when the body or the message is missing. Raises
    // ServerFailure for a body that is not JSON.
    QCoro::Task<std::optional<QJsonObject>> messageOf(HttpRequest request) const;
    QCoro::Task<QString> openSession(QString serverUrl, QString login, QString password) const;
    QCoro::Task<QString> whoAmI(QString serverUrl, QString sid, QString login) const;
    QCoro::Task<std::optional<AuthCredentials>> tryGenerateKeys(QString serverUrl, QString sid,
                                                                QString user) const;

    std::shared_ptr<HttpClient> m_http;
};

extern Provider<AuthRepository> authRepositoryProvider;

} // namespace tavrik
