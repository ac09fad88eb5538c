#include "core/api/frappe_exception.h"

#include "core/api/http_error.h"
#include "core/api/strip_html.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QStringList>

namespace tavrik {

namespace {

std::optional<QJsonValue> decodeJson(const QString &text)
{
    QJsonParseError error;
    const auto document = QJsonDocument::fromJson("[" + text.toUtf8() + "]", &error);
    if (error.error != QJsonParseError::NoError || document.array().size() != 1)
        return std::nullopt;
    return document.array().first();
}

// The framework's user messages: `_server_messages` is the JSON text of a list whose elements
// are JSON texts of objects with a `message`. Only when that member is missing does
// `exception` count.
std::optional<QString> extractServerMessage(const QJsonValue &body)
{
    if (!body.isObject())
        return std::nullopt;
    const QJsonObject object = body.toObject();
    const QJsonValue serverMessages = object.value(QLatin1String("_server_messages"));
    if (serverMessages.isString() && !serverMessages.toString().isEmpty()) {
        const auto decoded = decodeJson(serverMessages.toString());
        if (!decoded || !decoded->isArray())
            return std::nullopt;
        QStringList kept;
        for (const QJsonValue &element : decoded->toArray()) {
            if (!element.isString())
                continue;
            QString taken;
            if (const auto inner = decodeJson(element.toString())) {
                const QJsonValue message = inner->toObject().value(QLatin1String("message"));
                if (!inner->isObject() || !message.isString())
                    continue;
                taken = message.toString();
            } else {
                taken = element.toString();
            }
            kept.append(removeTags(taken).trimmed());
        }
        if (kept.isEmpty())
            return std::nullopt;
        return kept.join(QLatin1Char('\n'));
    }
    const QJsonValue exception = object.value(QLatin1String("exception"));
    if (exception.isString() && !exception.toString().isEmpty())
        return exception.toString();
    return std::nullopt;
}

std::optional<QString> extractCode(const QJsonValue &body)
{
    const QJsonValue code = body.toObject().value(QLatin1String("ai_error_code"));
    if (code.isString() && !code.toString().isEmpty())
        return code.toString();
    return std::nullopt;
}

// The framework marks a reply to a request whose session is gone with "session_expired".
bool saysSessionExpired(const QJsonValue &body)
{
    const QJsonValue flag = body.toObject().value(QLatin1String("session_expired"));
    return flag.toBool() || flag.toDouble() != 0;
}

bool isTransportFailure(HttpErrorKind kind)
{
    return kind == HttpErrorKind::ConnectTimeout || kind == HttpErrorKind::SendTimeout ||
           kind == HttpErrorKind::ReceiveTimeout || kind == HttpErrorKind::ConnectionError;
}

} // namespace

const QString NetworkFailure::defaultMessage = QStringLiteral("No connection to the server.");
const QString UnconfirmedWriteFailure::defaultMessage =
    QStringLiteral("The connection broke before the server answered. It may have been saved: "
                   "check before trying again.");
const QString ValidationFailure::defaultMessage = QStringLiteral("That could not be saved.");
const QString AuthFailure::defaultMessage = QStringLiteral("Your session has expired.");
const QString PermissionFailure::defaultMessage = QStringLiteral("You don't have access to this.");
const QString NotFoundFailure::defaultMessage = QStringLiteral("Not found.");
const QString ConflictFailure::defaultMessage =
    QStringLiteral("This record changed while you were editing it.");
const QString ServerFailure::defaultMessage = QStringLiteral("Something went wrong.");

FrappeException::FrappeException(QString message, std::optional<QString> code)
    : m_message(std::move(message))
    , m_code(std::move(code))
    , m_what(m_message.toStdString())
{
}

NetworkFailure::NetworkFailure()
    : FrappeException(defaultMessage, std::nullopt)
{
}

NetworkFailure::NetworkFailure(QString message)
    : FrappeException(std::move(message), std::nullopt)
{
}

UnconfirmedWriteFailure::UnconfirmedWriteFailure()
    : NetworkFailure(defaultMessage)
{
}

ValidationFailure::ValidationFailure(QString message, std::optional<QString> code)
    : FrappeException(std::move(message), std::move(code))
{
}

AuthFailure::AuthFailure(QString message)
    : FrappeException(std::move(message), std::nullopt)
{
}

PermissionFailure::PermissionFailure(QString message, std::optional<QString> code)
    : FrappeException(std::move(message), std::move(code))
{
}

NotFoundFailure::NotFoundFailure(QString message)
    : FrappeException(std::move(message), std::nullopt)
{
}

ConflictFailure::ConflictFailure(QString message)
    : FrappeException(std::move(message), std::nullopt)
{
}

ServerFailure::ServerFailure(QString message, std::optional<QString> code)
    : FrappeException(std::move(message), std::move(code))
{
}

std::exception_ptr FrappeException::fromHttpError(const HttpError &error)
{
    if (error.kind() == HttpErrorKind::UnconfirmedWrite)
        return std::make_exception_ptr(UnconfirmedWriteFailure());
    if (isTransportFailure(error.kind()))
        return std::make_exception_ptr(NetworkFailure());

    const QJsonValue body = error.response() ? error.response()->json() : QJsonValue();
    const auto message = extractServerMessage(body);
    const auto code = extractCode(body);
    switch (error.status().value_or(0)) {
    case 400:
    case 417:
        return std::make_exception_ptr(
            ValidationFailure(message.value_or(ValidationFailure::defaultMessage), code));
    case 401:
        return std::make_exception_ptr(AuthFailure());
    case 403:
        if (saysSessionExpired(body))
            return std::make_exception_ptr(
                SessionExpiredFailure(message.value_or(PermissionFailure::defaultMessage), code));
        return std::make_exception_ptr(
            PermissionFailure(message.value_or(PermissionFailure::defaultMessage), code));
    case 404:
        return std::make_exception_ptr(
            NotFoundFailure(message.value_or(NotFoundFailure::defaultMessage)));
    case 409:
        return std::make_exception_ptr(
            ConflictFailure(message.value_or(ConflictFailure::defaultMessage)));
    default:
        return std::make_exception_ptr(
            ServerFailure(message.value_or(ServerFailure::defaultMessage), code));
    }
}

} // namespace tavrik
