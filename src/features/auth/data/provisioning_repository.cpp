/*
 * Sends the status and claim requests of a server's first setup and turns the replies into domain
 * values or exceptions. Both calls reduce the address to its origin, send, convert an HTTP error,
 * and then read the answer through answerOf. A claim can be refused in several forms, an HTTP
 * status or a word in the body, so raiseRefusal serves both the error path and the success path
 * and callers see the same exceptions either way.
 */
#include "features/auth/data/provisioning_repository.h"

#include "core/api/frappe_exception.h"
#include "core/api/http_client_providers.h"
#include "features/auth/domain/claim_refusal_exception.h"
#include "features/auth/domain/launch_code.h"
#include "features/auth/domain/server_address_rule.h"

#include <QJsonValue>

namespace tavrik {

namespace {

const QString statusPath =
    QStringLiteral("/api/method/tavrik_manufacturing.api.provisioning.status");
const QString claimPath = QStringLiteral("/api/method/tavrik_manufacturing.api.provisioning.claim");

// The object a reply's answer is read from: its `message` when that is an object, else the
// reply itself.
QJsonObject answerOf(const QJsonObject &reply)
{
    // Both {"message": {"status": "x"}} and {"status": "x"} lead to the object holding the status.
    // A message that is plain text is ignored and the whole reply is used.
    const QJsonValue message = reply.value(QLatin1String("message"));
    return message.isObject() ? message.toObject() : reply;
}

// Raises the refusal a status word stands for.
void raiseRefusal(const QJsonValue &status)
{
    // Any other word, or none at all, passes through silently, so the caller carries on after
    // this.
    if (status == QLatin1String("already_claimed"))
        throw ClaimAlreadyClaimedException();
    if (status == QLatin1String("code_refused"))
        throw ClaimCodeRefusedException();
}

// The refusal an error answer carries, by status or by word; otherwise the usual mapping.
std::exception_ptr claimFailureOf(const HttpError &error)
{
    // The throws never leave this function: the handler below catches them and hands them back as
    // a pointer, which lets raiseRefusal be used here unchanged.
    try {
        // The HTTP status is looked at before the body, so a 409 means already claimed whatever
        // its body says.
        if (error.status() == 409)
            throw ClaimAlreadyClaimedException();
        if (error.status() == 403)
            throw ClaimCodeRefusedException();
        // The error may carry no response, in which case there is no body to read and the usual
        // mapping applies.
        if (error.response()) {
            const QJsonValue body = error.response()->json();
            if (body.isObject()) {
                const QJsonValue message = body.toObject().value(QLatin1String("message"));
                // The nested status is tried first. If it names no refusal, the reply's own status
                // still gets its turn.
                if (message.isObject())
                    raiseRefusal(message.toObject().value(QLatin1String("status")));
                raiseRefusal(body.toObject().value(QLatin1String("status")));
            }
        }
    } catch (const ClaimRefusalException &) {
        // The pointer keeps the concrete exception type, although the handler names only the base
        // class.
        return std::current_exception();
    }
    return FrappeException::fromHttpError(error);
}

} // namespace

ProvisioningRepository::ProvisioningRepository(std::shared_ptr<HttpClient> http)
    : m_http(std::move(http))
{
}

QCoro::Task<ProvisioningStatus> ProvisioningRepository::checkStatus(QString serverUrl) const
{
    const QString origin = serverOrigin(serverUrl);
    // Without an origin there is nowhere to send the request, so the default status is returned.
    if (origin.isEmpty())
        co_return ProvisioningStatus{};
    std::optional<HttpResponse> response;
    std::exception_ptr failure;
    try {
        response = co_await m_http->send(HttpRequest::get(origin + statusPath));
    } catch (const HttpError &error) {
        // A server without the provisioning method predates claiming: it has an owner.
        if (error.status() == 404)
            co_return ProvisioningStatus{};
        failure = FrappeException::fromHttpError(error);
    }
    // Past this point the response is set, since a failed send has either returned or is rethrown
    // here.
    if (failure)
        std::rethrow_exception(failure);
    const QJsonValue body = response->json();
    // A reply that is valid HTTP but no JSON object gives the default status instead of an error,
    // unlike in claim.
    if (!body.isObject())
        co_return ProvisioningStatus{};
    co_return ProvisioningStatus::fromJson(answerOf(body.toObject()));
}

QCoro::Task<ClaimResult> ProvisioningRepository::claim(QString serverUrl, QString code,
                                                       QString company, QString language,
                                                       QString ownerEmail, QString ownerName,
                                                       QString ownerPassword) const
{
    // The code is cleaned and the company, email and name are trimmed, so stray spaces from typing
    // do not reach the server. Country, currency and time zone are fixed; only the language is the
    // caller's choice.
    const MethodParams body{{QStringLiteral("code"), cleanLaunchCode(code)},
                            {QStringLiteral("company"), company.trimmed()},
                            {QStringLiteral("owner_email"), ownerEmail.trimmed()},
                            {QStringLiteral("owner_name"), ownerName.trimmed()},
                            {QStringLiteral("owner_password"), ownerPassword},
                            {QStringLiteral("country"), QStringLiteral("Kazakhstan")},
                            {QStringLiteral("currency"), QStringLiteral("KZT")},
                            {QStringLiteral("timezone"), QStringLiteral("Asia/Almaty")},
                            {QStringLiteral("language"), language}};
    std::optional<HttpResponse> response;
    std::exception_ptr failure;
    try {
        response =
            co_await m_http->send(HttpRequest::postJson(serverOrigin(serverUrl) + claimPath, body));
    } catch (const HttpError &error) {
        // Unlike the status check, a 404 gets no special treatment here and goes through the usual
        // mapping.
        failure = claimFailureOf(error);
    }
    if (failure)
        std::rethrow_exception(failure);
    const QJsonValue reply = response->json();
    if (!reply.isObject())
        throw ServerFailure(QStringLiteral("Invalid response from server"));
    const QJsonObject answer = answerOf(reply.toObject());
    // A refusal can arrive with a successful HTTP status. Checking before the result is built
    // keeps it from being returned as a completed claim.
    raiseRefusal(answer.value(QLatin1String("status")));
    co_return ClaimResult{answer};
}

Provider<ProvisioningRepository>
    provisioningRepositoryProvider("provisioningRepository", [](Ref &ref) {
        return ProvisioningRepository(ref.watch(authHttpClientProvider));
    });

} // namespace tavrik
