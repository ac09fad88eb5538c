#pragma once

#include "core/json/ordered_json_value.h"

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace tavrik {

// One AI provider as the server reports it. Read strictly: a present value of the wrong JSON
// type fails the read with JsonTypeError; an absent or null one takes the default.
struct AiProviderConfig
{
    QString provider;
    bool configured = false;
    bool isDefault = false;
    bool hasKey = false;
    bool needsKey = false;
    bool needsBaseUrl = false;
    std::optional<QString> model;
    std::optional<QString> baseUrl;
    // The server's masked rendering of a stored key, never the key itself.
    std::optional<QString> maskedKey;
    bool lastTestOk = false;
    // Capability name to value, both as text, in the server's order.
    QList<QPair<QString, QString>> capabilities;

    static AiProviderConfig fromJson(const OrderedJsonValue &json);
    friend bool operator==(const AiProviderConfig &, const AiProviderConfig &) = default;
};

// The reply of the provider list.
struct AiProviderList
{
    QString defaultProvider;
    QList<AiProviderConfig> providers;

    friend bool operator==(const AiProviderList &, const AiProviderList &) = default;
};

// The outcome of a connection test.
struct AiTestResult
{
    std::optional<QString> code;
    bool ok = false;

    friend bool operator==(const AiTestResult &, const AiTestResult &) = default;
};

// One step of the order in which the server asks the providers. Read loosely: a value of an
// unexpected kind takes the default, never fails.
struct AiCascadeStep
{
    qint64 position = 0;
    QString provider;
    QString model;
    bool free = false;
    bool lastOk = false;
    QString lastError;

    static AiCascadeStep fromJson(const QJsonObject &json);
    friend bool operator==(const AiCascadeStep &, const AiCascadeStep &) = default;
};

// How a capability is coloured: "yes" and "no" exactly, anything else.
enum class AiCapabilityTone { yes, no, other };

AiCapabilityTone aiCapabilityTone(const QString &value);
// The capability's line: the name without its first "supports_", ": ", the value.
QString aiCapabilityText(const QString &name, const QString &value);

// The status row of a tile: the label and its tone.
enum class AiStatusKind { notSetUp, connected, failed, model };

AiStatusKind aiStatusKind(const AiProviderConfig &provider,
                          const std::optional<AiTestResult> &test);

} // namespace tavrik
