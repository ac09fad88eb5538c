/*
 * Calls the server's channel methods and turns their replies into domain types. Each method
 * gathers its parameters, sends them through ModuleMethods under one fixed prefix and awaits the
 * reply; the two reads pass false as the last argument, while saves, tests, webhook changes and
 * linking pass true. The providers at the end form a chain: the client gives the repository, and
 * the repository loads the channel status and the identities.
 */
#include "features/channel_settings/data/channel_settings_repository.h"

#include "core/api/frappe_exception.h"
#include "core/api/http_client_providers.h"
#include "core/api/json_type_error.h"
#include "core/json/strict_json.h"

namespace tavrik {

namespace {

// An empty text counts as absent, so it never reaches the request. with() returns the extended
// parameters, so its result has to be assigned back.
void putText(MethodParams &params, const QString &key, const std::optional<QString> &value)
{
    if (value && !value->isEmpty())
        params = params.with(key, *value);
}

void putFlag(MethodParams &params, const std::optional<bool> &enabled)
{
    // Tests whether a value is given, not whether it is true: an explicit false is sent and
    // switches the channel off, while an absent one is left out.
    if (enabled)
        params = params.with(QStringLiteral("enabled"), *enabled);
}

// No parameters at all is a POST without a body.
std::optional<MethodParams> bodyOf(const MethodParams &params)
{
    if (params.isEmpty())
        return std::nullopt;
    return params;
}

} // namespace

ChannelSettingsRepository::ChannelSettingsRepository(FrappeClient client)
    : m_methods(std::move(client), methods)
{
}

QCoro::Task<MessagingChannels> ChannelSettingsRepository::status() const
{
    auto request = m_methods.call(QStringLiteral("channel_status"), std::nullopt, false);
    const QJsonObject reply = co_await std::move(request);
    co_return MessagingChannels::fromJson(ModuleMethods::messageOf(reply));
}

// The settings are taken by value because a coroutine keeps its own copy of such parameters,
// whatever happens to the caller's while the request runs.
QCoro::Task<> ChannelSettingsRepository::saveTelegram(TelegramSettings settings) const
{
    MethodParams params;
    putText(params, QStringLiteral("bot_token"), settings.botToken);
    putText(params, QStringLiteral("webhook_secret"), settings.webhookSecret);
    putText(params, QStringLiteral("webhook_url"), settings.webhookUrl);
    putFlag(params, settings.enabled);
    // With only enabled set to false the body holds that one field; with nothing set there is no
    // body.
    auto request = m_methods.call(QStringLiteral("save_telegram"), bodyOf(params), true);
    co_await std::move(request);
}

QCoro::Task<> ChannelSettingsRepository::saveWhatsapp(WhatsappSettings settings) const
{
    MethodParams params;
    putText(params, QStringLiteral("access_token"), settings.accessToken);
    putText(params, QStringLiteral("phone_number_id"), settings.phoneNumberId);
    // The server's name for this field differs from that of the member.
    putText(params, QStringLiteral("webhook_verify_token"), settings.verifyToken);
    putFlag(params, settings.enabled);
    auto request = m_methods.call(QStringLiteral("save_whatsapp"), bodyOf(params), true);
    co_await std::move(request);
}

std::optional<QString> ChannelSettingsRepository::testMethodOf(const QString &channel)
{
    // Case does not matter: "Telegram" gives test_telegram, while "sms" gives none.
    const QString name = channel.toLower();
    if (name == QLatin1String("telegram"))
        return QStringLiteral("test_telegram");
    if (name == QLatin1String("whatsapp"))
        return QStringLiteral("test_whatsapp");
    return std::nullopt;
}

QCoro::Task<ChannelTestResult> ChannelSettingsRepository::test(QString channel) const
{
    const std::optional<QString> method = testMethodOf(channel);
    // Thrown before any request is made. As this is a coroutine, the caller meets the failure when
    // awaiting the task.
    if (!method)
        throw PermissionFailure();
    auto request = m_methods.call(*method, std::nullopt, true);
    const QJsonObject reply = co_await std::move(request);
    co_return ChannelTestResult::fromJson(ModuleMethods::messageOf(reply));
}

QCoro::Task<ChannelTestResult>
ChannelSettingsRepository::configureTelegramWebhook(std::optional<QString> url) const
{
    MethodParams params;
    // An absent or an empty address both lead to a call without a body.
    putText(params, QStringLiteral("url"), url);
    auto request =
        m_methods.call(QStringLiteral("configure_telegram_webhook"), bodyOf(params), true);
    const QJsonObject reply = co_await std::move(request);
    co_return ChannelTestResult::fromJson(ModuleMethods::messageOf(reply));
}

QCoro::Task<ChannelTestResult> ChannelSettingsRepository::removeTelegramWebhook() const
{
    auto request = m_methods.call(QStringLiteral("remove_telegram_webhook"), std::nullopt, true);
    const QJsonObject reply = co_await std::move(request);
    co_return ChannelTestResult::fromJson(ModuleMethods::messageOf(reply));
}

// A reply without the list gives no identities, but one element that is not an object fails the
// whole list instead of being skipped.
QList<ChannelIdentity> ChannelSettingsRepository::identitiesOf(const QJsonObject &reply)
{
    const QJsonArray list =
        strictArray(ModuleMethods::messageOf(reply), QStringLiteral("identities"))
            .value_or(QJsonArray());
    QList<ChannelIdentity> identities;
    identities.reserve(list.size());
    for (const QJsonValue &element : list) {
        if (!element.isObject())
            throw JsonTypeError("An identity is not an object.");
        identities.append(ChannelIdentity::fromJson(element.toObject()));
    }
    return identities;
}

QCoro::Task<QList<ChannelIdentity>> ChannelSettingsRepository::identities() const
{
    auto request = m_methods.call(QStringLiteral("list_identities"), std::nullopt, false);
    const QJsonObject reply = co_await std::move(request);
    co_return identitiesOf(reply);
}

QCoro::Task<> ChannelSettingsRepository::link(QString channel, QString externalId,
                                              QString user) const
{
    // Unlike the optional settings, these three are sent as they are, even when empty.
    MethodParams params{{QStringLiteral("channel"), channel},
                        {QStringLiteral("external_id"), externalId},
                        {QStringLiteral("user"), user}};
    auto request = m_methods.call(QStringLiteral("link_identity"), std::move(params), true);
    co_await std::move(request);
}

QCoro::Task<> ChannelSettingsRepository::unlink(QString name) const
{
    MethodParams params{{QStringLiteral("name"), name}};
    auto request = m_methods.call(QStringLiteral("unlink_identity"), std::move(params), true);
    co_await std::move(request);
}

Provider<ChannelSettingsRepository>
    channelSettingsRepositoryProvider("channelSettingsRepository", [](Ref &ref) {
        // Watching the client, rather than reading it once, ties the repository to it: a new
        // client gives a new repository, and the loads below follow.
        return ChannelSettingsRepository(ref.watch(frappeClientProvider));
    });

namespace {

QCoro::Task<MessagingChannels> loadStatus(Ref ref)
{
    // The repository is a local of the coroutine, so it lives until the request has finished, even
    // if the provider replaces its own meanwhile.
    const ChannelSettingsRepository repository = ref.watch(channelSettingsRepositoryProvider);
    auto request = repository.status();
    co_return co_await std::move(request);
}

// Depends on the repository in the same way as loadStatus(); a malformed entry makes the whole
// load fail, since identitiesOf() throws.
QCoro::Task<QList<ChannelIdentity>> loadIdentities(Ref ref)
{
    const ChannelSettingsRepository repository = ref.watch(channelSettingsRepositoryProvider);
    auto request = repository.identities();
    co_return co_await std::move(request);
}

} // namespace

AsyncProvider<MessagingChannels> channelStatusProvider("channelStatus", &loadStatus);
AsyncProvider<QList<ChannelIdentity>> channelIdentitiesProvider("channelIdentities",
                                                                &loadIdentities);

} // namespace tavrik
