#pragma once

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace tavrik {

// One message sent, or to be sent, to one person over one messaging channel. The reader is
// strict: a present value of the wrong JSON type fails the whole read with JsonTypeError.
struct NotificationDelivery
{
    QString name;
    QString event;
    QString recipientUser;
    QString status = QStringLiteral("Pending"); // a wire string, shown as it is
    std::optional<QString> channel;
    qint64 attemptCount = 0;
    std::optional<QString> eventKey;
    std::optional<QString> body;
    std::optional<QString> error;
    std::optional<QString> nextAttemptAt; // shown as sent

    static NotificationDelivery fromJson(const QJsonObject &json);

    // "Retrying", "Failed" and "Dead Letter" can be sent again.
    bool canRetry() const;
    // Anything but "Sent" and "Cancelled" can still be cancelled.
    bool canCancel() const;

    friend bool operator==(const NotificationDelivery &, const NotificationDelivery &) = default;
};

// The deliveries of one status filter and the count of every status.
struct DeliveryBoard
{
    QList<NotificationDelivery> deliveries;
    QMap<QString, qint64> summary;

    // The `deliveries` and `summary` of a list reply's message.
    static DeliveryBoard fromJson(const QJsonObject &message);
};

// The statuses of the filter chips after "All", in their order; "Cancelled" has none.
const QStringList &deliveryFilterStatuses();

} // namespace tavrik
