#pragma once

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace tavrik {

// One messaging channel's configuration and state as the server reports it. The credentials
// themselves never come back: only whether each one is stored (`configured`) and a hint per
// input. The readers are strict: a present value of the wrong JSON type fails the whole read
// with JsonTypeError; absent or null values take their defaults.
struct ChannelConfig
{
    QString channel;
    bool enabled = false;
    QString state = QStringLiteral("not_configured");
    QMap<QString, bool> configured; // true only for the JSON value true
    std::optional<QString> webhookUrl;
    std::optional<QString> phoneNumberId;
    QMap<QString, QString> hints;
    std::optional<QString> lastError;
    std::optional<QString> lastCheckedOn; // shown as sent

    static ChannelConfig fromJson(const QJsonObject &json);
};

// Both channels' configurations.
struct MessagingChannels
{
    ChannelConfig telegram;
    ChannelConfig whatsapp;

    // The `telegram` and `whatsapp` objects of a status reply's message; a missing one reads as
    // an empty object.
    static MessagingChannels fromJson(const QJsonObject &message);
};

// The answer of a channel test or of a webhook action.
struct ChannelTestResult
{
    bool ok = false;
    std::optional<QString> code;
    // The bot's user name, else the phone number, else the provider's error text.
    std::optional<QString> detail;

    static ChannelTestResult fromJson(const QJsonObject &json);
};

// An outside chat identity that has written to a bot.
struct ChannelIdentity
{
    QString name;
    QString channel;
    QString externalId;
    bool enabled = false; // sent as a JSON number
    std::optional<QString> displayName;
    std::optional<QString> user;
    std::optional<QString> customer;

    static ChannelIdentity fromJson(const QJsonObject &json);

    bool isLinked() const { return enabled && user && !user->isEmpty(); }
};

} // namespace tavrik
