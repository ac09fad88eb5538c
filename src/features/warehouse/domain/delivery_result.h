#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

namespace tavrik {

// The server's answer to creating a delivery for a sales order.
struct DeliveryResult
{
    // e.g. "already_delivered", "nothing_shippable", "blocked"; "unknown" when none was sent
    QString status;
    std::optional<QString> deliveryNote; // the note created; none when none was
    std::optional<QString> message;
    bool adjusted = false; // the delivery was reduced to the stock on hand

    // Read from the command's result; anything but an object reads as an empty one.
    static DeliveryResult fromJson(const QJsonValue &result);

    friend bool operator==(const DeliveryResult &, const DeliveryResult &) = default;
};

} // namespace tavrik
