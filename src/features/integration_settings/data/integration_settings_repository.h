#pragma once

#include "core/api/frappe_client.h"
#include "core/state/async_provider.h"
#include "core/state/provider.h"
#include "features/integration_settings/domain/integration_config.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>

#include <memory>

namespace tavrik {

// The company's outside integrations on the server. Their secrets are write-only: a save sends
// a secret only when one was typed, the server reports only whether each is stored, and a
// stored one is removed by clearSecret. Nothing here keeps, logs or returns a secret.
class IntegrationSettingsRepository
{
public:
    static inline const QString statusPath =
        QStringLiteral("tavrik_manufacturing.api.integration_settings.status");
    static inline const QString savePath =
        QStringLiteral("tavrik_manufacturing.api.integration_settings.save");
    static inline const QString clearSecretPath =
        QStringLiteral("tavrik_manufacturing.api.integration_settings.clear_secret");

    static const QString statusUnexpectedMessage;
    static const QString trustMeUnexpectedMessage;
    static const QString kaspiUnexpectedMessage;
    static const QString clearUnexpectedMessage;

    explicit IntegrationSettingsRepository(FrappeClient client);

    QCoro::Task<IntegrationStatus> fetchStatus() const;
    // The texts are trimmed; the BIN is always sent (also empty), each secret only when it is
    // not blank.
    QCoro::Task<TrustMeConfig> saveTrustMe(bool enabled, QString organizationBin, QString apiToken,
                                           QString webhookSecret) const;
    QCoro::Task<KaspiConfig> saveKaspi(bool enabled, QString merchantId, QString apiKey,
                                       QString webhookSecret) const;
    // Deletes one stored secret ("api_token", "api_key" or "webhook_secret") of a provider
    // ("trustme" or "kaspi").
    QCoro::Task<QJsonObject> clearSecret(QString field, QString provider) const;

private:
    QCoro::Task<QJsonObject> call(QString path, std::optional<MethodParams> params,
                                  QString unexpectedMessage) const;
    QCoro::Task<QJsonObject> save(QString provider, QByteArray values,
                                  QString unexpectedMessage) const;

    FrappeClient m_client;
};

// Built on the session's server client: a new session gets a new repository.
extern Provider<std::shared_ptr<const IntegrationSettingsRepository>>
    integrationSettingsRepositoryProvider;

// The integrations as the server reports them. Kept once read (leaving and opening the screen
// again shows it without a call) until a save, a deleted secret or a retry invalidates it, or
// the session changes.
extern AsyncProvider<IntegrationStatus> integrationStatusProvider;

} // namespace tavrik
