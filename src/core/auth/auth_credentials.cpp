/*
 * Holds a user's credentials as one of two kinds and turns them into a request header or into JSON
 * text, which fromJson reads back. Writing and reading share the member names and the two values
 * of "kind", so a name changed in toJsonText must change in fromJson too, or texts already stored
 * stop being understood.
 */
#include "core/auth/auth_credentials.h"

#include "core/api/json_type_error.h"
#include "core/api/method_params.h"

namespace tavrik {

namespace {

// A missing member comes back as an undefined value, which is not a string, so it throws just like
// a number or null would. An empty text passes. The error names the member and leaves its value
// out.
QString requireText(const QJsonObject &object, const char *name)
{
    const QJsonValue value = object.value(QLatin1String(name));
    if (!value.isString())
        throw JsonTypeError(std::string("stored credentials: \"") + name + "\" is not a text");
    return value.toString();
}

} // namespace

AuthCredentials::AuthCredentials(SessionCredentials session)
    : m_kind(std::move(session))
{
}

AuthCredentials::AuthCredentials(ApiKeyCredentials apiKey)
    : m_kind(std::move(apiKey))
{
}

QString AuthCredentials::user() const
{
    // The one lambda serves both kinds because each has a `user` field; a further kind would need
    // one too.
    return std::visit([](const auto &kind) { return kind.user; }, m_kind);
}

QPair<QByteArray, QByteArray> AuthCredentials::header() const
{
    if (const auto *session = asSession())
        return {"Cookie", "sid=" + session->sid.toUtf8()};
    // With two kinds in the variant, a null asSession means this get finds the API key; a third
    // kind would make it throw std::bad_variant_access.
    const auto &apiKey = std::get<ApiKeyCredentials>(m_kind);
    return {"Authorization", "token " + apiKey.apiKey.toUtf8() + ':' + apiKey.apiSecret.toUtf8()};
}

AuthCredentials AuthCredentials::rebound(const QString &user) const
{
    if (const auto *session = asSession())
        return SessionCredentials{user, session->sid};
    const auto &apiKey = std::get<ApiKeyCredentials>(m_kind);
    return ApiKeyCredentials{user, apiKey.apiKey, apiKey.apiSecret};
}

QByteArray AuthCredentials::toJsonText() const
{
    if (const auto *session = asSession())
        return MethodParams{{QStringLiteral("kind"), QStringLiteral("session")},
                            {QStringLiteral("user"), session->user},
                            {QStringLiteral("sid"), session->sid}}
            .toJsonText();
    const auto &apiKey = std::get<ApiKeyCredentials>(m_kind);
    return MethodParams{{QStringLiteral("kind"), QStringLiteral("apiKey")},
                        {QStringLiteral("user"), apiKey.user},
                        {QStringLiteral("apiKey"), apiKey.apiKey},
                        {QStringLiteral("apiSecret"), apiKey.apiSecret}}
        .toJsonText();
}

std::optional<AuthCredentials> AuthCredentials::fromJson(const QJsonObject &object)
{
    // Tested before the kind, so an object without a user gives none even when its secrets are
    // missing as well, and requireText never gets to throw.
    const QJsonValue user = object.value(QLatin1String("user"));
    if (!user.isString())
        return std::nullopt;
    const QJsonValue kind = object.value(QLatin1String("kind"));
    if (kind == QJsonValue(QStringLiteral("apiKey")))
        return ApiKeyCredentials{user.toString(), requireText(object, "apiKey"),
                                 requireText(object, "apiSecret")};
    if (kind == QJsonValue(QStringLiteral("session")))
        return SessionCredentials{user.toString(), requireText(object, "sid")};
    return std::nullopt;
}

} // namespace tavrik
