#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

namespace tavrik {

// The server's answer to receiving a purchase order.
struct ReceiptResult
{
    QString status; // e.g. "nothing_outstanding"; "unknown" when the server sent none
    std::optional<QString> purchaseReceipt; // the receipt booked; none when none was
    std::optional<QString> message;

    // Read from the command's result; anything but an object reads as an empty one.
    static ReceiptResult fromJson(const QJsonValue &result);

    friend bool operator==(const ReceiptResult &, const ReceiptResult &) = default;
};

} // namespace tavrik
