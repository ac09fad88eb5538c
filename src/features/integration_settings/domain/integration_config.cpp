#include "features/integration_settings/domain/integration_config.h"

#include "core/json/loose_json.h"

namespace tavrik {

namespace {

// Only true or the number 1 is yes: "1", "true" and 2 are not.
bool isYes(const QJsonValue &value)
{
    return (value.isBool() && value.toBool()) || (value.isDouble() && value.toDouble() == 1.0);
}

// A text, number or flag in its text form; a list or a map is no text.
std::optional<QString> textOf(const QJsonObject &json, const char *key)
{
    return scalarTextForm(json.value(QLatin1String(key)));
}

// Which secrets are stored: `configured` when it is a map, else none.
QJsonObject configuredOf(const QJsonObject &json)
{
    return json.value(QLatin1String("configured")).toObject();
}

template<typename Config> Config readCommon(const QJsonObject &json)
{
    Config config;
    config.enabled = isYes(json.value(QLatin1String("enabled")));
    config.webhookSecretSet = isYes(configuredOf(json).value(QLatin1String("webhook_secret")));
    config.lastStatus = textOf(json, "last_status");
    config.lastCheckedOn = textOf(json, "last_checked_on");
    config.lastError = textOf(json, "last_error");
    return config;
}

} // namespace

TrustMeConfig TrustMeConfig::fromJson(const QJsonObject &json)
{
    auto config = readCommon<TrustMeConfig>(json);
    config.organizationBin = textOf(json, "organization_bin");
    config.apiTokenSet = isYes(configuredOf(json).value(QLatin1String("api_token")));
    return config;
}

KaspiConfig KaspiConfig::fromJson(const QJsonObject &json)
{
    auto config = readCommon<KaspiConfig>(json);
    config.merchantId = textOf(json, "merchant_id");
    config.apiKeySet = isYes(configuredOf(json).value(QLatin1String("api_key")));
    return config;
}

IntegrationStatus IntegrationStatus::fromJson(const QJsonObject &json)
{
    // A missing, null or non-map entry is an empty object: the empty config of its kind.
    return {TrustMeConfig::fromJson(json.value(QLatin1String("trustme")).toObject()),
            KaspiConfig::fromJson(json.value(QLatin1String("kaspi")).toObject())};
}

size_t qHash(const TrustMeConfig &config, size_t seed)
{
    return qHashMulti(seed, config.enabled, config.organizationBin.value_or(QString()),
                      config.organizationBin.has_value(), config.apiTokenSet,
                      config.webhookSecretSet, config.lastStatus.value_or(QString()),
                      config.lastCheckedOn.value_or(QString()),
                      config.lastError.value_or(QString()));
}

size_t qHash(const KaspiConfig &config, size_t seed)
{
    return qHashMulti(
        seed, config.enabled, config.merchantId.value_or(QString()), config.merchantId.has_value(),
        config.apiKeySet, config.webhookSecretSet, config.lastStatus.value_or(QString()),
        config.lastCheckedOn.value_or(QString()), config.lastError.value_or(QString()));
}

} // namespace tavrik
