#pragma once

#include "core/api/module_methods.h"
#include "core/state/async_provider.h"
#include "core/state/provider.h"
#include "features/channel_settings/domain/channel_config.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace tavrik {

// What a Telegram or WhatsApp save sends. A text that is absent or empty is left out, so a
// credential nobody typed stays as stored on the server; `enabled` only when given.
struct TelegramSettings
{
    std::optional<QString> botToken;
    std::optional<bool> enabled;
    std::optional<QString> webhookSecret;
    std::optional<QString> webhookUrl;
};

struct WhatsappSettings
{
    std::optional<QString> accessToken;
    std::optional<bool> enabled;
    std::optional<QString> phoneNumberId;
    std::optional<QString> verifyToken;
};

// The messaging channels on the server: their state, their credentials (written, never read
// back), their tests and webhook, and the outside identities that have written in. Replies
// are read from `message` only (an empty object when it is absent or null); their readers are
// strict.
class ChannelSettingsRepository
{
public:
    static inline const QString methods = QStringLiteral("tavrik_ai.tavrik_ai.channels_api.");

    explicit ChannelSettingsRepository(FrappeClient client);

    QCoro::Task<MessagingChannels> status() const;
    QCoro::Task<> saveTelegram(TelegramSettings settings) const;
    QCoro::Task<> saveWhatsapp(WhatsappSettings settings) const;
    // Only the two channels this application knows are tested, each by its own fixed method:
    // a channel name from the server never chooses which method is called. Any other name
    // sends nothing and fails as a refused call.
    QCoro::Task<ChannelTestResult> test(QString channel) const;
    QCoro::Task<ChannelTestResult> configureTelegramWebhook(std::optional<QString> url) const;
    QCoro::Task<ChannelTestResult> removeTelegramWebhook() const;
    QCoro::Task<QList<ChannelIdentity>> identities() const;
    QCoro::Task<> link(QString channel, QString externalId, QString user) const;
    QCoro::Task<> unlink(QString name) const;

    // The method that tests that channel, or none for a channel this application does not know.
    static std::optional<QString> testMethodOf(const QString &channel);
    static QList<ChannelIdentity> identitiesOf(const QJsonObject &reply);

    friend bool operator==(const ChannelSettingsRepository &,
                           const ChannelSettingsRepository &) = default;

private:
    ModuleMethods m_methods;
};

// Rebuilt with the session's client.
extern Provider<ChannelSettingsRepository> channelSettingsRepositoryProvider;
// Both channels' state; kept until invalidated or the session changes.
extern AsyncProvider<MessagingChannels> channelStatusProvider;
// The identities that have written to the bots, in the server's order; kept likewise.
extern AsyncProvider<QList<ChannelIdentity>> channelIdentitiesProvider;

} // namespace tavrik
