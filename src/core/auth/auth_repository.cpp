/*
 * Calls the server's sign-in, registration and invitation methods and turns the replies into
 * credentials, JSON objects or exceptions. Signing in takes three requests in order: the login
 * yields a sid, and the next two send that sid as a cookie to learn the user name and to ask for
 * API keys. One-time codes, registration and invitations go through messageOf, which unwraps the
 * reply's `message` and relies on send to turn an HttpError into a FrappeException. The sign-in
 * steps and signOut call the client directly, because they give HTTP errors a meaning of their
 * own.
 */
#include "core/auth/auth_repository.h"

#include "core/api/frappe_exception.h"
#include "core/api/http_client_providers.h"
#include "core/api/json_type_error.h"

namespace tavrik {

namespace {

const QString loginPath = QStringLiteral("/api/method/login");
const QString loggedUserPath = QStringLiteral("/api/method/frappe.auth.get_logged_user");
const QString generateKeysPath =
    QStringLiteral("/api/method/frappe.core.doctype.user.user.generate_keys");
const QString logoutPath = QStringLiteral("/api/method/logout");
// Ends in a dot because the calls append the bare method name, such as "request_otp";
// invitationsPath works the same way.
const QString registrationPath =
    QStringLiteral("/api/method/tavrik_manufacturing.api.registration.");
const QString invitationsPath = QStringLiteral("/api/method/tavrik_manufacturing.api.invitations.");

QString uri(QString serverUrl, const QString &path)
{
    // The paths begin with a slash, so trailing ones are dropped from the address first: "host//"
    // with "/api/method/login" gives "host/api/method/login". The parameter is a copy, so the
    // caller's address keeps its slashes.
    while (serverUrl.endsWith(QLatin1Char('/')))
        serverUrl.chop(1);
    return serverUrl + path;
}

HttpHeaders sidHeader(const QString &sid)
{
    return {{"Cookie", "sid=" + sid.toUtf8()}};
}

// The reply's `message` member as a text, when it is a non-empty one.
std::optional<QString> messageText(const HttpResponse &response)
{
    // toObject gives an empty object for a value of another type, so a body that is a list or a
    // plain text ends as no text here and not as an error.
    const QJsonValue message = response.json().toObject().value(QLatin1String("message"));
    if (!message.isString() || message.toString().isEmpty())
        return std::nullopt;
    return message.toString();
}

} // namespace

AuthRepository::AuthRepository(std::shared_ptr<HttpClient> http)
    : m_http(std::move(http))
{
}

QCoro::Task<HttpResponse> AuthRepository::send(HttpRequest request) const
{
    // Carries the translated failure out of the handler, so that it is thrown once the HttpError
    // is no longer being handled.
    std::exception_ptr failure;
    try {
        // The await has to stand inside the try block: the client's exception surfaces here, when
        // the task is awaited. Exceptions other than HttpError pass through untranslated.
        co_return co_await m_http->send(std::move(request));
    } catch (const HttpError &error) {
        failure = FrappeException::fromHttpError(error);
    }
    std::rethrow_exception(failure);
}

QCoro::Task<std::optional<QJsonObject>> AuthRepository::messageOf(HttpRequest request) const
{
    const HttpResponse response = co_await send(std::move(request));
    // Tested before the body is parsed, so an empty or blank reply counts as no message whatever
    // the parser would make of it.
    if (response.body.trimmed().isEmpty())
        co_return std::nullopt;
    const QJsonValue body = response.json();
    // A page that is not the server's JSON (a network's sign-in page, a proxy's notice) did not
    // come from the method: nothing was done, whatever its status says.
    if (body.isUndefined())
        throw ServerFailure(QStringLiteral("The server's reply could not be read."));
    // A literal JSON null is readable, unlike the undefined value above, and means no message. A
    // list, text or number is a type error instead.
    if (body.isNull())
        co_return std::nullopt;
    if (!body.isObject())
        throw JsonTypeError("The server's reply is not a JSON object.");
    const QJsonValue message = body.toObject().value(QLatin1String("message"));
    if (message.isUndefined() || message.isNull())
        co_return std::nullopt;
    if (!message.isObject())
        throw JsonTypeError("The server's reply holds an unexpected message.");
    co_return message.toObject();
}

std::optional<QString> AuthRepository::sidFrom(const QList<QByteArray> &setCookieValues)
{
    // For the values "sid=Guest; Path=/" and "sid=abc; Path=/" the first gives nothing, since
    // "Guest" is the framework's name for a visitor who is not signed in, and the second gives
    // "abc". Trimming each piece removes the space after a semicolon, so the prefix test also
    // matches later pieces.
    for (const QByteArray &value : setCookieValues) {
        for (const QByteArray &piece : value.split(';')) {
            const QByteArray trimmed = piece.trimmed();
            if (!trimmed.startsWith("sid="))
                continue;
            const QByteArray sid = trimmed.mid(4);
            if (!sid.isEmpty() && sid != "Guest")
                return QString::fromUtf8(sid);
        }
    }
    return std::nullopt;
}

// The texts are taken by value because the coroutine suspends while the request runs; its frame
// then owns copies, where references could outlive what the caller passed.
QCoro::Task<QString> AuthRepository::openSession(QString serverUrl, QString login,
                                                 QString password) const
{
    const MethodParams body{{QStringLiteral("usr"), login}, {QStringLiteral("pwd"), password}};
    std::optional<HttpResponse> response;
    std::exception_ptr failure;
    try {
        // Goes to the client and not through send, which would replace the HttpError before its
        // status could be tested for 401 below.
        response = co_await m_http->send(HttpRequest::postJson(uri(serverUrl, loginPath), body));
    } catch (const HttpError &error) {
        if (error.status() == 401)
            failure = std::make_exception_ptr(SignInRefusedFailure());
        else
            failure = FrappeException::fromHttpError(error);
    }
    if (failure)
        std::rethrow_exception(failure);
    // The response is filled by now, as a caught HttpError has already been rethrown. A login that
    // succeeds without a usable sid is still a failure, because the later steps have nothing to
    // send.
    const auto sid = sidFrom(response->headerValues("set-cookie"));
    if (!sid)
        throw ServerFailure(QStringLiteral("The server did not start a session."));
    co_return *sid;
}

QCoro::Task<QString> AuthRepository::whoAmI(QString serverUrl, QString sid, QString login) const
{
    std::optional<QString> user;
    try {
        const HttpResponse response = co_await m_http->send(
            HttpRequest::get(uri(serverUrl, loggedUserPath), {}, sidHeader(sid)));
        user = messageText(response);
    } catch (const HttpError &) {
        // The login name serves when the server cannot tell.
    }
    // Falls back to the typed login after an HttpError and also when the reply carries no text or
    // an empty one.
    co_return user.value_or(login);
}

QCoro::Task<std::optional<AuthCredentials>>
AuthRepository::tryGenerateKeys(QString serverUrl, QString sid, QString user) const
{
    std::optional<HttpResponse> response;
    try {
        const MethodParams body{{QStringLiteral("user"), user}};
        response = co_await m_http->send(
            HttpRequest::postJson(uri(serverUrl, generateKeysPath), body, sidHeader(sid)));
    } catch (const HttpError &) {
        // Failing to get keys does not fail the sign-in: none makes signIn use the session
        // instead.
        co_return std::nullopt;
    }
    const QJsonValue message = response->json().toObject().value(QLatin1String("message"));
    const QJsonValue key = message.toObject().value(QLatin1String("api_key"));
    const QJsonValue secret = message.toObject().value(QLatin1String("api_secret"));
    // Both parts must be texts, so half a pair never becomes credentials. A `message` that is not
    // an object gives undefined members above and ends here too.
    if (!message.isObject() || !key.isString() || !secret.isString())
        co_return std::nullopt;
    co_return ApiKeyCredentials{user, key.toString(), secret.toString()};
}

QCoro::Task<AuthCredentials> AuthRepository::signIn(QString serverUrl, QString password,
                                                    QString login) const
{
    const QString sid = co_await openSession(serverUrl, login, password);
    const QString user = co_await whoAmI(serverUrl, sid, login);
    // Keys win over the session when the server gives them, and the credentials then hold no sid.
    // The user name found by whoAmI goes into either kind.
    if (auto keys = co_await tryGenerateKeys(serverUrl, sid, user))
        co_return *keys;
    co_return SessionCredentials{user, sid};
}

QCoro::Task<QString> AuthRepository::verify(QString serverUrl, AuthCredentials credentials) const
{
    const HttpHeaders headers{credentials.header()};
    const HttpResponse response =
        co_await send(HttpRequest::get(uri(serverUrl, loggedUserPath), {}, headers));
    // Only the framework's own answer can refuse the credentials. A page that is not its JSON
    // (a captive portal, a proxy's error page) says nothing about them.
    if (!response.json().isObject())
        throw ServerFailure();
    // The server answered in its own JSON, so a missing name or "Guest" means it did not recognise
    // the credentials. Callers can tell this AuthFailure from the ServerFailure above, which
    // leaves the credentials undecided.
    const auto user = messageText(response);
    if (!user || *user == QLatin1String("Guest"))
        throw AuthFailure();
    co_return *user;
}

QCoro::Task<> AuthRepository::signOut(QString serverUrl, AuthCredentials credentials) const
{
    const HttpHeaders headers{credentials.header()};
    try {
        co_await m_http->send(HttpRequest::get(uri(serverUrl, logoutPath), {}, headers));
    } catch (const HttpError &) {
        // Signing out locally does not depend on the server hearing of it.
    }
}

QCoro::Task<QJsonObject> AuthRepository::requestOtp(QString serverUrl, QString phone) const
{
    // verifyOtp trims the phone in the same way, so the same input sends the same number in both
    // calls.
    const MethodParams body{{QStringLiteral("phone"), phone.trimmed()}};
    const auto message = co_await messageOf(HttpRequest::postJson(
        uri(serverUrl, registrationPath + QLatin1String("request_otp")), body));
    co_return message.value_or(QJsonObject());
}

QCoro::Task<QJsonObject> AuthRepository::verifyOtp(QString serverUrl, QString code, QString phone,
                                                   QString sessionId) const
{
    const MethodParams body{{QStringLiteral("phone"), phone.trimmed()},
                            {QStringLiteral("code"), code.trimmed()},
                            {QStringLiteral("session_id"), sessionId.trimmed()}};
    const auto message = co_await messageOf(HttpRequest::postJson(
        uri(serverUrl, registrationPath + QLatin1String("verify_otp")), body));
    co_return message.value_or(QJsonObject());
}

QCoro::Task<QJsonObject> AuthRepository::registerCompany(QString serverUrl, QString companyName,
                                                         QString email, QString ownerName,
                                                         QString password, QString phone) const
{
    // The password goes out as typed, since spaces at its ends may belong to it; the other fields
    // are trimmed.
    const MethodParams body{{QStringLiteral("company_name"), companyName.trimmed()},
                            {QStringLiteral("owner_name"), ownerName.trimmed()},
                            {QStringLiteral("email"), email.trimmed()},
                            {QStringLiteral("password"), password},
                            {QStringLiteral("phone"), phone.trimmed()}};
    const auto message = co_await messageOf(
        HttpRequest::postJson(uri(serverUrl, registrationPath + QLatin1String("register")), body));
    // No message at all counts as accepted; a message must say "ok".
    if (!message)
        co_return QJsonObject();
    // A missing status is undefined and so differs from "ok", which makes it a refusal. A
    // `message` object of {"status": "error", "message": "Taken"} throws AuthFailure with "Taken";
    // with a blank or missing inner message it throws RegistrationRefusedFailure.
    if (message->value(QLatin1String("status")) != QLatin1String("ok")) {
        const QJsonValue refusal = message->value(QLatin1String("message"));
        if (refusal.isString() && !refusal.toString().trimmed().isEmpty())
            throw AuthFailure(ServerMessage{refusal.toString()});
        throw RegistrationRefusedFailure();
    }
    co_return *message;
}

QCoro::Task<QJsonObject> AuthRepository::getInvitationInfo(QString serverUrl, QString token) const
{
    const MethodParams query{{QStringLiteral("token"), token}};
    const auto message = co_await messageOf(
        HttpRequest::get(uri(serverUrl, invitationsPath + QLatin1String("get_info")), query));
    co_return message.value_or(QJsonObject());
}

QCoro::Task<QJsonObject> AuthRepository::acceptInvitation(QString serverUrl, QString fullName,
                                                          QString phone, QString token) const
{
    // The screen collects no e-mail or password for an invited employee.
    const MethodParams body{{QStringLiteral("token"), token.trimmed()},
                            {QStringLiteral("phone"), phone.trimmed()},
                            {QStringLiteral("full_name"), fullName.trimmed()},
                            {QStringLiteral("email"), QString()},
                            {QStringLiteral("password"), QString()}};
    const auto message = co_await messageOf(
        HttpRequest::postJson(uri(serverUrl, invitationsPath + QLatin1String("accept")), body));
    // An empty object means the server sent no message, not that the call failed: HTTP errors and
    // unreadable bodies have already been thrown by messageOf.
    co_return message.value_or(QJsonObject());
}

// Repositories compare by their client pointer, so one rebuilt over the same client equals the one
// before it.
Provider<AuthRepository> authRepositoryProvider("authRepository", [](Ref &ref) {
    return AuthRepository(ref.watch(authHttpClientProvider));
});

} // namespace tavrik
