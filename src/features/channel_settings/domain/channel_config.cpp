/*
 * Turns the server's JSON replies into the plain value types the channel screens work with. The
 * `fromJson` readers fill a local object key by key through the strict readers, so a value of the
 * wrong type ends the read with an exception and the caller gets no half-filled object. A status
 * message passes through MessagingChannels, which hands each nested object on to ChannelConfig;
 * test answers and chat identities are read on their own.
 */
#include "features/channel_settings/domain/channel_config.h"

#include "core/api/json_type_error.h"
#include "core/json/strict_json.h"

namespace tavrik {

namespace {

// Keys the reader checks but does not keep.
void checkTexts(const QJsonObject &json, std::initializer_list<const char *> keys)
{
    // Called for the type check alone; the text it returns is dropped.
    for (const char *key : keys)
        strictTextOrNone(json, QLatin1String(key));
}

} // namespace

ChannelConfig ChannelConfig::fromJson(const QJsonObject &json)
{
    ChannelConfig config;
    config.channel = strictText(json, QStringLiteral("channel"));
    config.enabled = strictBool(json, QStringLiteral("enabled")).value_or(false);
    config.state =
        strictTextOrNone(json, QStringLiteral("state")).value_or(QStringLiteral("not_configured"));
    const QJsonObject configured =
        strictObject(json, QStringLiteral("configured")).value_or(QJsonObject());
    // Unlike the other values, a flag of the wrong type does not fail the read: 1 or "true" is
    // stored as false under its key.
    for (auto it = configured.begin(); it != configured.end(); ++it)
        config.configured.insert(it.key(), it.value().isBool() && it.value().toBool());
    config.webhookUrl = strictTextOrNone(json, QStringLiteral("webhook_url"));
    config.phoneNumberId = strictTextOrNone(json, QStringLiteral("phone_number_id"));
    const QJsonObject hints = strictObject(json, QStringLiteral("hints")).value_or(QJsonObject());
    for (auto it = hints.begin(); it != hints.end(); ++it) {
        // A null hint leaves no entry in the map; a number there still throws.
        if (const std::optional<QString> hint = strictTextOrNone(hints, it.key()))
            config.hints.insert(it.key(), *hint);
    }
    config.lastError = strictTextOrNone(json, QStringLiteral("last_error"));
    config.lastCheckedOn = strictTextOrNone(json, QStringLiteral("last_checked_on"));
    checkTexts(json, {"business_account_id", "api_version"});
    return config;
}

MessagingChannels MessagingChannels::fromJson(const QJsonObject &message)
{
    return {
        ChannelConfig::fromJson(
            strictObject(message, QStringLiteral("telegram")).value_or(QJsonObject())),
        ChannelConfig::fromJson(
            strictObject(message, QStringLiteral("whatsapp")).value_or(QJsonObject())),
    };
}

ChannelTestResult ChannelTestResult::fromJson(const QJsonObject &json)
{
    ChannelTestResult result;
    result.ok = strictBool(json, QStringLiteral("ok")).value_or(false);
    result.code = strictTextOrNone(json, QStringLiteral("code"));
    // The first text present wins, so with no bot name, a phone number and an error, `detail` is
    // the phone number. The loop does not stop there, because the later keys must still be
    // type-checked.
    for (const char *key : {"bot_username", "phone_number", "error"}) {
        std::optional<QString> detail = strictTextOrNone(json, QLatin1String(key));
        if (detail && !result.detail)
            result.detail = std::move(detail);
    }
    return result;
}

ChannelIdentity ChannelIdentity::fromJson(const QJsonObject &json)
{
    ChannelIdentity identity;
    identity.name = strictText(json, QStringLiteral("name"));
    identity.channel = strictText(json, QStringLiteral("channel"));
    identity.externalId = strictText(json, QStringLiteral("external_id"));
    // Read as a number, so 1 gives true, while 0, null or an absent key gives false.
    const std::optional<double> enabled = strictNumber(json, QStringLiteral("enabled"));
    identity.enabled = enabled && *enabled != 0;
    identity.displayName = strictTextOrNone(json, QStringLiteral("display_name"));
    identity.user = strictTextOrNone(json, QStringLiteral("user"));
    identity.customer = strictTextOrNone(json, QStringLiteral("customer"));
    checkTexts(json, {"role", "last_seen_on"});
    return identity;
}

} // namespace tavrik
