#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace tavrik {

// The TrustMe settings the server reports: whether it is on, the organization's BIN, whether
// each secret is stored (never the secret itself) and the server's last check.
struct TrustMeConfig
{
    bool enabled = false;
    std::optional<QString> organizationBin;
    bool apiTokenSet = false;
    bool webhookSecretSet = false;
    std::optional<QString> lastStatus;
    std::optional<QString> lastCheckedOn; // as the server sent it
    std::optional<QString> lastError;

    // Never fails: a value of another kind reads as off, not set or absent.
    static TrustMeConfig fromJson(const QJsonObject &json);

    friend bool operator==(const TrustMeConfig &, const TrustMeConfig &) = default;
};

// The Kaspi Pay settings, as TrustMe's with the merchant or point identifier and the API key.
struct KaspiConfig
{
    bool enabled = false;
    std::optional<QString> merchantId;
    bool apiKeySet = false;
    bool webhookSecretSet = false;
    std::optional<QString> lastStatus;
    std::optional<QString> lastCheckedOn;
    std::optional<QString> lastError;

    static KaspiConfig fromJson(const QJsonObject &json);

    friend bool operator==(const KaspiConfig &, const KaspiConfig &) = default;
};

// Both integrations; a missing or malformed one reads as its empty config.
struct IntegrationStatus
{
    TrustMeConfig trustme;
    KaspiConfig kaspi;

    static IntegrationStatus fromJson(const QJsonObject &json);

    friend bool operator==(const IntegrationStatus &, const IntegrationStatus &) = default;
};

size_t qHash(const TrustMeConfig &config, size_t seed = 0);
size_t qHash(const KaspiConfig &config, size_t seed = 0);

} // namespace tavrik
