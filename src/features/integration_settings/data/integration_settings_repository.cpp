/*
 * Reads and saves the integration settings of two providers over the Frappe client and exposes the
 * repository and the fetched status as providers. The requests all pass through call(), which
 * sends them and unwraps the reply; the saves first turn their arguments into one JSON text with
 * valuesText() and go through save(). A reply without an object inside becomes a ServerFailure
 * with the message of the operation, while errors of the client pass through uncaught. The
 * repository holds nothing but its client, so results go to the caller and are not kept.
 */
#include "features/integration_settings/data/integration_settings_repository.h"

#include "core/api/frappe_exception.h"
#include "core/api/http_client_providers.h"
#include "core/json/ordered_json.h"

namespace tavrik {

// call() cannot tell which operation it serves, so its callers hand in one of these texts for the
// failure it throws.
const QString IntegrationSettingsRepository::statusUnexpectedMessage =
    QStringLiteral("Failed to load integration status: unexpected response from server.");
const QString IntegrationSettingsRepository::trustMeUnexpectedMessage =
    QStringLiteral("Failed to save TrustMe settings: unexpected response from server.");
const QString IntegrationSettingsRepository::kaspiUnexpectedMessage =
    QStringLiteral("Failed to save Kaspi settings: unexpected response from server.");
const QString IntegrationSettingsRepository::clearUnexpectedMessage =
    QStringLiteral("Failed to clear secret: unexpected response from server.");

namespace {

// The settings as one JSON text, written by the ordered writer: whatever a secret holds
// (quotes, braces) stays inside its own value and cannot add or change a key.
QByteArray valuesText(bool enabled, const QString &identifierKey, const QString &identifier,
                      const QString &secretKey, const QString &secret, const QString &webhook)
{
    OrderedJson values;
    // The switch and the identifier are written even when the identifier is empty, unlike the
    // secrets below.
    values.insert(QStringLiteral("enabled"), enabled);
    values.insert(identifierKey, identifier.trimmed());
    // A blank secret leaves its key out instead of sending an empty string: enabled with merchant
    // id " 12 " and two blank secrets gives just "enabled" true and "merchant_id" "12". Removing a
    // stored secret is a separate request, made by clearSecret().
    if (const QString trimmed = secret.trimmed(); !trimmed.isEmpty())
        values.insert(secretKey, trimmed);
    if (const QString trimmed = webhook.trimmed(); !trimmed.isEmpty())
        values.insert(QStringLiteral("webhook_secret"), trimmed);
    return values.toJson();
}

} // namespace

IntegrationSettingsRepository::IntegrationSettingsRepository(FrappeClient client)
    : m_client(std::move(client))
{
}

QCoro::Task<QJsonObject> IntegrationSettingsRepository::call(QString path,
                                                             std::optional<MethodParams> params,
                                                             QString unexpectedMessage) const
{
    // The call runs on a copy in this frame: the repository may go with the session meanwhile.
    const FrappeClient client = m_client;
    // The presence of parameters decides this: the saves and the clearing have a body and are
    // posted, the status request passes none.
    const bool post = params.has_value();
    auto calling = client.callMethod(path, std::move(params), post);
    const QJsonObject reply = co_await std::move(calling);
    // The payload is looked for under "message" first, and under "data" when that is missing or
    // null. A "message" of another type, such as the text "ok", is not skipped: it fails the
    // object test even if "data" holds an object. An empty object passes and goes to the caller.
    QJsonValue payload = reply.value(QLatin1String("message"));
    if (payload.isNull() || payload.isUndefined())
        payload = reply.value(QLatin1String("data"));
    if (!payload.isObject())
        throw ServerFailure(unexpectedMessage);
    co_return payload.toObject();
}

QCoro::Task<QJsonObject> IntegrationSettingsRepository::save(QString provider, QByteArray values,
                                                             QString unexpectedMessage) const
{
    // `values` travels as one text field of the body, not as a nested object.
    MethodParams body{{QStringLiteral("provider"), provider},
                      {QStringLiteral("values"), QString::fromUtf8(values)}};
    auto saving = call(savePath, std::move(body), std::move(unexpectedMessage));
    co_return co_await std::move(saving);
}

QCoro::Task<IntegrationStatus> IntegrationSettingsRepository::fetchStatus() const
{
    auto fetching = call(statusPath, std::nullopt, statusUnexpectedMessage);
    const QJsonObject payload = co_await std::move(fetching);
    co_return IntegrationStatus::fromJson(payload);
}

QCoro::Task<TrustMeConfig> IntegrationSettingsRepository::saveTrustMe(bool enabled,
                                                                      QString organizationBin,
                                                                      QString apiToken,
                                                                      QString webhookSecret) const
{
    // The key names given here are what sets this provider apart from the other; the webhook
    // secret has the same key for both.
    auto saving = save(QStringLiteral("trustme"),
                       valuesText(enabled, QStringLiteral("organization_bin"), organizationBin,
                                  QStringLiteral("api_token"), apiToken, webhookSecret),
                       trustMeUnexpectedMessage);
    const QJsonObject payload = co_await std::move(saving);
    // The result is read from the server's reply and not from the arguments, so it shows what the
    // server answered.
    co_return TrustMeConfig::fromJson(payload);
}

QCoro::Task<KaspiConfig> IntegrationSettingsRepository::saveKaspi(bool enabled, QString merchantId,
                                                                  QString apiKey,
                                                                  QString webhookSecret) const
{
    auto saving = save(QStringLiteral("kaspi"),
                       valuesText(enabled, QStringLiteral("merchant_id"), merchantId,
                                  QStringLiteral("api_key"), apiKey, webhookSecret),
                       kaspiUnexpectedMessage);
    const QJsonObject payload = co_await std::move(saving);
    co_return KaspiConfig::fromJson(payload);
}

QCoro::Task<QJsonObject> IntegrationSettingsRepository::clearSecret(QString field,
                                                                    QString provider) const
{
    // The function takes the field before the provider. Both are strings, so swapped arguments
    // would compile and send a wrong request.
    MethodParams body{{QStringLiteral("provider"), provider}, {QStringLiteral("field"), field}};
    auto clearing = call(clearSecretPath, std::move(body), clearUnexpectedMessage);
    co_return co_await std::move(clearing);
}

Provider<std::shared_ptr<const IntegrationSettingsRepository>>
    integrationSettingsRepositoryProvider("integrationSettingsRepository", [](Ref &ref) {
        // Watching the client means that a new client leads to a new repository; whoever still
        // holds the old shared pointer goes on with the old client.
        return std::make_shared<const IntegrationSettingsRepository>(
            ref.watch(frappeClientProvider));
    });

AsyncProvider<IntegrationStatus>
    integrationStatusProvider("integrationStatus", [](Ref ref) -> QCoro::Task<IntegrationStatus> {
        // The local shared pointer stays in the coroutine frame and keeps this repository alive
        // until the fetch has ended, even if the provider has built another by then.
        const auto repository = ref.watch(integrationSettingsRepositoryProvider);
        auto fetching = repository->fetchStatus();
        co_return co_await std::move(fetching);
    });

} // namespace tavrik
