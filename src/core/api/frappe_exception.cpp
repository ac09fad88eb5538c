#include "core/api/frappe_exception.h"

#include "core/api/http_error.h"
#include "core/api/strip_html.h"
#include "core/json/json_value_text.h"
#include "l10n/lookup_app_localizations.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace tavrik {

namespace {

Q_LOGGING_CATEGORY(serverFailureLog, "tavrik.server")

// The members in which the framework describes an error inside the server: the exception's
// text, its type and the traceback.
const char *const internalErrorMembers[] = {"exception", "exc_type", "exc"};

QString nonEmptyText(const QJsonObject &object, const char *member)
{
    const QJsonValue value = object.value(QLatin1String(member));
    return value.isString() ? value.toString() : QString();
}

// A leading "module.Class" or "module.Class:" of the framework's `exception`: the exception's class
// path, which says nothing to the user.
const QRegularExpression &classPath()
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*[A-Za-z_][A-Za-z0-9_]*(?:\\.[A-Za-z_][A-Za-z0-9_]*)+(?::|\\s*$)"));
    return pattern;
}

// The words of a refusal's `exception` without its class path, in plain words as every server
// message; none when nothing else is left.
std::optional<QString> exceptionWords(const QString &exception)
{
    const QString words = plainWords(QString(exception).remove(classPath()));
    if (words.isEmpty())
        return std::nullopt;
    return words;
}

// The class named by the leading class path of `exception` ("SessionExpired" for
// "frappe.exceptions.SessionExpired: …"); empty when it has none.
QString exceptionClass(const QString &exception)
{
    const QRegularExpressionMatch match = classPath().match(exception);
    if (!match.hasMatch())
        return {};
    QString path = match.captured().trimmed();
    if (path.endsWith(QLatin1Char(':')))
        path.chop(1);
    return path.section(QLatin1Char('.'), -1);
}

// The framework's user messages: `_server_messages` is the JSON text of a list whose elements
// are JSON texts of objects with a `message`. Only when that member is missing does
// `exception` count, and only when `exceptionCounts` (a refusal's text, not a server error's).
std::optional<QString> extractServerMessage(const QJsonValue &body, bool exceptionCounts)
{
    if (!body.isObject())
        return std::nullopt;
    const QJsonObject object = body.toObject();
    const QJsonValue serverMessages = object.value(QLatin1String("_server_messages"));
    if (serverMessages.isString() && !serverMessages.toString().isEmpty()) {
        const auto decoded = jsonValueOfText(serverMessages.toString().toUtf8());
        if (!decoded || !decoded->isArray())
            return std::nullopt;
        QStringList kept;
        for (const QJsonValue &element : decoded->toArray()) {
            if (!element.isString())
                continue;
            QString taken;
            if (const auto inner = jsonValueOfText(element.toString().toUtf8())) {
                const QJsonValue message = inner->toObject().value(QLatin1String("message"));
                if (!inner->isObject() || !message.isString())
                    continue;
                taken = message.toString();
            } else {
                taken = element.toString();
            }
            kept.append(plainWords(taken));
        }
        if (kept.isEmpty())
            return std::nullopt;
        return kept.join(QLatin1Char('\n'));
    }
    if (!exceptionCounts)
        return std::nullopt;
    return exceptionWords(nonEmptyText(object, "exception"));
}

// Whether the reply describes an error inside the server; if so, the description goes to the
// log, where whoever runs the server can read it.
bool logsInternalError(int status, const QJsonValue &body)
{
    const QJsonObject object = body.toObject();
    QStringList described;
    for (const char *member : internalErrorMembers)
        if (const QString text = nonEmptyText(object, member); !text.trimmed().isEmpty())
            described << QLatin1String(member) + QStringLiteral(": ") + text;
    if (described.isEmpty())
        return false;
    qCWarning(serverFailureLog).noquote()
        << QStringLiteral("The server failed with HTTP %1:\n").arg(status) +
               described.join(QLatin1Char('\n'));
    return true;
}

bool isServerError(int status)
{
    return status >= 500 && status < 600;
}

std::optional<QString> extractCode(const QJsonValue &body)
{
    const QJsonValue code = body.toObject().value(QLatin1String("ai_error_code"));
    if (code.isString() && !code.toString().isEmpty())
        return code.toString();
    return std::nullopt;
}

// The framework marks a reply to a request whose session is gone with "session_expired"; a reply
// without the flag tells it by the exception's class or in the framework's own words.
bool saysSessionExpired(const QJsonValue &body, const std::optional<QString> &message)
{
    const QJsonObject object = body.toObject();
    const QJsonValue flag = object.value(QLatin1String("session_expired"));
    if (flag.toBool() || flag.toDouble() != 0)
        return true;
    const QString sessionExpired = QStringLiteral("SessionExpired");
    if (nonEmptyText(object, "exc_type") == sessionExpired ||
        exceptionClass(nonEmptyText(object, "exception")) == sessionExpired)
        return true;
    if (!message)
        return false;
    QString words = message->trimmed();
    if (words.endsWith(QLatin1Char('.')))
        words.chop(1);
    return words.compare(QLatin1String("Session expired"), Qt::CaseInsensitive) == 0;
}

// A page a TLS port's proxy answers a plain HTTP request with (nginx: "The plain HTTP request
// was sent to HTTPS port"; Apache: "…speaking plain HTTP to an SSL-enabled server port"; Go
// servers: "Client sent an HTTP request to an HTTPS server").
bool saysPlainHttpToTlsPort(const HttpResponse &response)
{
    if (!response.json().isUndefined())
        return false; // the server's own JSON
    const QString text = QString::fromUtf8(response.body);
    return text.contains(QLatin1String("plain HTTP"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("HTTP request to an HTTPS server"), Qt::CaseInsensitive);
}

// An HTTP date ("Wed, 21 Oct 2015 07:28:00 GMT"); invalid when the text is not one.
QDateTime httpDateOf(QByteArray text)
{
    text = text.trimmed();
    // It ends in "GMT", which Qt's reading of RFC 2822 takes only as an offset.
    if (text.endsWith(" GMT"))
        text = text.chopped(3) + "+0000";
    return QDateTime::fromString(QString::fromLatin1(text), Qt::RFC2822Date);
}

// The wait a Retry-After header asks for: seconds, or a date; at most a day, however far a
// header says.
std::optional<std::chrono::seconds> retryAfterOf(const HttpResponse &response)
{
    constexpr qint64 longestWait = 24 * 60 * 60;
    const QList<QByteArray> values = response.headerValues("retry-after");
    if (values.isEmpty())
        return std::nullopt;
    const QByteArray value = values.first().trimmed();
    if (!value.isEmpty() &&
        std::all_of(value.cbegin(), value.cend(), [](char c) { return c >= '0' && c <= '9'; })) {
        bool inRange = false;
        const qulonglong seconds = value.toULongLong(&inRange);
        return std::chrono::seconds(inRange ? qint64(std::min<qulonglong>(seconds, longestWait))
                                            : longestWait);
    }
    const QDateTime at = httpDateOf(value);
    if (!at.isValid())
        return std::nullopt;
    // The date names a moment on the server's clock: the wait it means is the distance from the
    // reply's own Date, whatever the computer's clock says (an hour off, it would hold a request
    // an hour or send it at once). Only a reply without a Date leaves the computer's clock.
    const QList<QByteArray> dates = response.headerValues("date");
    const QDateTime sent = dates.isEmpty() ? QDateTime() : httpDateOf(dates.first());
    if (sent.isValid())
        return std::chrono::seconds(std::clamp<qint64>(sent.secsTo(at), 0, longestWait));
    // Rounded up: a date names a whole second, and a request sent within it comes too early.
    const qint64 leftMs = QDateTime::currentDateTimeUtc().msecsTo(at);
    const qint64 left = leftMs <= 0 ? 0 : (leftMs + 999) / 1000;
    return std::chrono::seconds(std::min<qint64>(left, longestWait));
}

const AppLocalizations &englishCatalogue()
{
    static const std::shared_ptr<const AppLocalizations> english =
        lookupAppLocalizations(QStringLiteral("en"));
    return *english;
}

bool isTransportFailure(HttpErrorKind kind)
{
    return kind == HttpErrorKind::ConnectTimeout || kind == HttpErrorKind::SendTimeout ||
           kind == HttpErrorKind::ReceiveTimeout || kind == HttpErrorKind::ConnectionError;
}

} // namespace

QString NetworkFailure::defaultMessage()
{
    return englishCatalogue().errorNoConnection();
}

QString UnconfirmedWriteFailure::defaultMessage()
{
    return englishCatalogue().designWriteUnconfirmed();
}

QString UnreadableWriteAnswerFailure::defaultMessage()
{
    return englishCatalogue().errorWriteAnswerUnreadable();
}

QString CertificateFailure::defaultMessage()
{
    return englishCatalogue().errorBadCertificate();
}

QString PlainHttpToTlsPortFailure::defaultMessage()
{
    return englishCatalogue().errorPlainHttpToTlsPort();
}

QString HttpsNotAnsweredFailure::defaultMessage()
{
    return englishCatalogue().errorHttpsNotAnswered();
}

QString TooManyRequestsFailure::defaultMessage()
{
    return englishCatalogue().errorTooManyRequests();
}

QString ValidationFailure::defaultMessage()
{
    return englishCatalogue().errorNotSaved();
}

QString AuthFailure::defaultMessage()
{
    return englishCatalogue().errorSessionExpired();
}

QString SignInRefusedFailure::defaultMessage()
{
    return englishCatalogue().errorSignInRefused();
}

QString RegistrationRefusedFailure::defaultMessage()
{
    return englishCatalogue().errorRegistrationRefused();
}

QString PermissionFailure::defaultMessage()
{
    return englishCatalogue().errorNoAccess();
}

QString SessionExpiredFailure::defaultMessage()
{
    return englishCatalogue().errorSessionExpired();
}

QString NotFoundFailure::defaultMessage()
{
    return englishCatalogue().errorNotFound();
}

QString ConflictFailure::defaultMessage()
{
    return englishCatalogue().errorRecordChanged();
}

QString ServerFailure::defaultMessage()
{
    return englishCatalogue().designSomethingWentWrong();
}

QString InternalServerFailure::defaultMessage()
{
    return englishCatalogue().errorServer();
}

FrappeException::FrappeException(QString description, std::optional<QString> code)
    : m_message(std::move(description))
    , m_code(std::move(code))
    , m_what(m_message.toStdString())
{
}

FrappeException::FrappeException(ServerMessage message, std::optional<QString> code)
    : m_message(message.text)
    , m_serverMessage(std::move(message.text))
    , m_code(std::move(code))
    , m_what(m_message.toStdString())
{
}

NetworkFailure::NetworkFailure()
    : FrappeException(defaultMessage(), std::nullopt)
{
}

NetworkFailure::NetworkFailure(QString description)
    : FrappeException(std::move(description), std::nullopt)
{
}

UnconfirmedWriteFailure::UnconfirmedWriteFailure()
    : NetworkFailure(defaultMessage())
{
}

UnconfirmedWriteFailure::UnconfirmedWriteFailure(QString description)
    : NetworkFailure(std::move(description))
{
}

UnreadableWriteAnswerFailure::UnreadableWriteAnswerFailure()
    : UnconfirmedWriteFailure(defaultMessage())
{
}

ConnectionSecurityFailure::ConnectionSecurityFailure(QString description)
    : NetworkFailure(std::move(description))
{
}

CertificateFailure::CertificateFailure()
    : ConnectionSecurityFailure(defaultMessage())
{
}

PlainHttpToTlsPortFailure::PlainHttpToTlsPortFailure()
    : ConnectionSecurityFailure(defaultMessage())
{
}

HttpsNotAnsweredFailure::HttpsNotAnsweredFailure()
    : ConnectionSecurityFailure(defaultMessage())
{
}

ValidationFailure::ValidationFailure(QString description, std::optional<QString> code)
    : FrappeException(std::move(description), std::move(code))
{
}

ValidationFailure::ValidationFailure(ServerMessage message, std::optional<QString> code)
    : FrappeException(std::move(message), std::move(code))
{
}

AuthFailure::AuthFailure(QString description)
    : FrappeException(std::move(description), std::nullopt)
{
}

AuthFailure::AuthFailure(ServerMessage message)
    : FrappeException(std::move(message), std::nullopt)
{
}

SignInRefusedFailure::SignInRefusedFailure()
    : AuthFailure(defaultMessage())
{
}

RegistrationRefusedFailure::RegistrationRefusedFailure()
    : AuthFailure(defaultMessage())
{
}

PermissionFailure::PermissionFailure(QString description, std::optional<QString> code)
    : FrappeException(std::move(description), std::move(code))
{
}

PermissionFailure::PermissionFailure(ServerMessage message, std::optional<QString> code)
    : FrappeException(std::move(message), std::move(code))
{
}

NotFoundFailure::NotFoundFailure(QString description)
    : FrappeException(std::move(description), std::nullopt)
{
}

NotFoundFailure::NotFoundFailure(ServerMessage message)
    : FrappeException(std::move(message), std::nullopt)
{
}

ConflictFailure::ConflictFailure(QString description)
    : FrappeException(std::move(description), std::nullopt)
{
}

ConflictFailure::ConflictFailure(ServerMessage message)
    : FrappeException(std::move(message), std::nullopt)
{
}

ServerFailure::ServerFailure(QString description, std::optional<QString> code)
    : FrappeException(std::move(description), std::move(code))
{
}

ServerFailure::ServerFailure(ServerMessage message, std::optional<QString> code)
    : FrappeException(std::move(message), std::move(code))
{
}

InternalServerFailure::InternalServerFailure(std::optional<QString> code)
    : ServerFailure(defaultMessage(), std::move(code))
{
}

namespace {

// The kind with the server's message when it sent one, else with the kind's own description.
template<typename Kind, typename... Code>
std::exception_ptr failureWith(const std::optional<QString> &message, Code... code)
{
    if (message)
        return std::make_exception_ptr(Kind(ServerMessage{*message}, code...));
    return std::make_exception_ptr(Kind(Kind::defaultMessage(), code...));
}

} // namespace

std::exception_ptr FrappeException::fromHttpError(const HttpError &error)
{
    if (error.kind() == HttpErrorKind::UnconfirmedWrite)
        return std::make_exception_ptr(UnconfirmedWriteFailure());
    if (isTransportFailure(error.kind()))
        return std::make_exception_ptr(NetworkFailure());
    if (error.kind() == HttpErrorKind::BadCertificate)
        return std::make_exception_ptr(CertificateFailure());
    if (error.kind() == HttpErrorKind::HttpsNotAnswered)
        return std::make_exception_ptr(HttpsNotAnsweredFailure());

    const QJsonValue body = error.response() ? error.response()->json() : QJsonValue();
    const int status = error.status().value_or(0);
    // A server error's `exception` is the server's internal state (code paths, table names),
    // not words for the user: only a refusal's is shown.
    const auto message = extractServerMessage(body, !isServerError(status));
    const auto code = extractCode(body);
    if (isServerError(status) && !message && logsInternalError(status, body))
        return std::make_exception_ptr(InternalServerFailure(code));
    switch (status) {
    case 400:
        if (error.response() && saysPlainHttpToTlsPort(*error.response()))
            return std::make_exception_ptr(PlainHttpToTlsPortFailure());
        return failureWith<ValidationFailure>(message, code);
    case 417:
        return failureWith<ValidationFailure>(message, code);
    case 401:
        return std::make_exception_ptr(AuthFailure());
    case 403:
        // Told in the interface language whatever the reply says, as a 401 is.
        if (saysSessionExpired(body, message))
            return failureWith<SessionExpiredFailure>(std::nullopt, code);
        return failureWith<PermissionFailure>(message, code);
    case 404:
        return failureWith<NotFoundFailure>(message);
    case 409:
        return failureWith<ConflictFailure>(message);
    case 429: {
        const ServerFailure said =
            message ? ServerFailure(ServerMessage{*message}, code)
                    : ServerFailure(TooManyRequestsFailure::defaultMessage(), code);
        return std::make_exception_ptr(
            TooManyRequestsFailure(said, retryAfterOf(*error.response())));
    }
    default:
        return failureWith<ServerFailure>(message, code);
    }
}

} // namespace tavrik
