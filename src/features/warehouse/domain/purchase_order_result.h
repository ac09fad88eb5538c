#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

namespace tavrik {

// The server's answer to creating a purchase order from a material request.
struct PurchaseOrderResult
{
    std::optional<QString> purchaseOrder; // the order created; none when none was
    std::optional<QString> message;

    // Read from the command's result; anything but an object reads as an empty one.
    static PurchaseOrderResult fromJson(const QJsonValue &result);

    friend bool operator==(const PurchaseOrderResult &, const PurchaseOrderResult &) = default;
};

} // namespace tavrik
