/*
 * Calls the two server methods for the requisites and turns their replies into CompanyDetails.
 * Reading and saving share one parser, which accepts a filled object and otherwise throws a
 * ServerFailure with the message its caller passed in. The provider watches the client, so the
 * repository follows a change of it.
 */
#include "features/company_details/data/company_details_repository.h"

#include "core/api/frappe_exception.h"
#include "core/api/http_client_providers.h"

namespace tavrik {

const QString CompanyDetailsRepository::readUnexpectedMessage =
    QStringLiteral("Сервер не вернул реквизиты компании.");
const QString CompanyDetailsRepository::saveUnexpectedMessage =
    QStringLiteral("Сервер принял реквизиты, но не сказал, что записал. Откройте экран заново и "
                   "проверьте.");

namespace {

// The details in a reply's `message`, else its `data`: a map that is not empty.
CompanyDetails parsed(const QJsonObject &reply, const QString &unexpectedMessage)
{
    QJsonValue payload = reply.value(QLatin1String("message"));
    // The fallback applies just to a missing or null message. An empty object there, as in
    // {"message": {}, "data": {"bin": "1"}}, does not lead on to data and is refused below.
    if (payload.isNull() || payload.isUndefined())
        payload = reply.value(QLatin1String("data"));
    if (!payload.isObject() || payload.toObject().isEmpty())
        throw ServerFailure(unexpectedMessage);
    return CompanyDetails::fromJson(payload.toObject());
}

} // namespace

CompanyDetailsRepository::CompanyDetailsRepository(FrappeClient client)
    : m_client(std::move(client))
{
}

QCoro::Task<CompanyDetails> CompanyDetailsRepository::fetch() const
{
    // The call runs on a copy in this frame: the repository may go with the session meanwhile.
    const FrappeClient client = m_client;
    auto call = client.callMethod(readPath);
    const QJsonObject reply = co_await std::move(call);
    co_return parsed(reply, readUnexpectedMessage);
}

QCoro::Task<CompanyDetails> CompanyDetailsRepository::save(CompanyDetails details) const
{
    const FrappeClient client = m_client;
    MethodParams body;
    // Pairs each server key with the text to send. The pointers lead into details, which the
    // coroutine owns as its by-value parameter.
    const std::pair<const char *, const QString *> fields[] = {
        {"bin", &details.bin},
        {"phone", &details.phone},
        {"email", &details.email},
        {"website", &details.website},
        {"address", &details.address},
        {"city", &details.city},
        {"bank_name", &details.bankName},
        {"bank_account", &details.bankAccount},
        {"bik", &details.bik}};
    // with() hands back the extended parameters, so its result has to be assigned. An empty text
    // adds no key, so the request cannot ask for a stored value to be cleared.
    for (const auto &[key, text] : fields)
        if (!text->isEmpty())
            body = body.with(QLatin1String(key), *text);
    auto call = client.callMethod(savePath, body, true);
    const QJsonObject reply = co_await std::move(call);
    co_return parsed(reply, saveUnexpectedMessage);
}

Provider<std::shared_ptr<const CompanyDetailsRepository>>
    companyDetailsRepositoryProvider("companyDetailsRepository", [](Ref &ref) {
        return std::make_shared<const CompanyDetailsRepository>(ref.watch(frappeClientProvider));
    });

} // namespace tavrik
