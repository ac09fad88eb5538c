#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QPair>
#include <QString>

#include <optional>
#include <variant>

namespace tavrik {

// The framework's session identifier obtained at sign-in.
struct SessionCredentials
{
    QString user;
    QString sid;
    friend bool operator==(const SessionCredentials &, const SessionCredentials &) = default;
};

// An API key and secret generated for the user at sign-in.
struct ApiKeyCredentials
{
    QString user;
    QString apiKey;
    QString apiSecret;
    friend bool operator==(const ApiKeyCredentials &, const ApiKeyCredentials &) = default;
};

// How the signed-in user proves who they are: exactly one of the two kinds. Immutable; a new
// user name makes a copy. Nothing here writes a secret to debug output.
class AuthCredentials
{
public:
    AuthCredentials(SessionCredentials session);
    AuthCredentials(ApiKeyCredentials apiKey);

    QString user() const;
    const SessionCredentials *asSession() const { return std::get_if<SessionCredentials>(&m_kind); }
    const ApiKeyCredentials *asApiKey() const { return std::get_if<ApiKeyCredentials>(&m_kind); }

    // "Cookie: sid=…" or "Authorization: token key:secret".
    QPair<QByteArray, QByteArray> header() const;

    // The same kind and secrets under another user name.
    AuthCredentials rebound(const QString &user) const;

    // {"kind": "session", "user", "sid"} or {"kind": "apiKey", "user", "apiKey", "apiSecret"},
    // as JSON text with the keys in that order.
    QByteArray toJsonText() const;
    // None for a missing or non-text user or an unknown kind. A known kind whose secrets are
    // missing or not texts raises JsonTypeError.
    static std::optional<AuthCredentials> fromJson(const QJsonObject &object);

    friend bool operator==(const AuthCredentials &, const AuthCredentials &) = default;

private:
    std::variant<SessionCredentials, ApiKeyCredentials> m_kind;
};

} // namespace tavrik
