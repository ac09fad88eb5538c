#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace tavrik {

// A material request the server says can still be ordered.
struct OrderableMaterialRequest
{
    QString name; // the document name as sent (a number turned into text); empty when missing
    std::optional<QString> requestedOn; // dates as the server writes them
    std::optional<QString> neededOn;
    double orderedPercent = 0;

    static OrderableMaterialRequest fromJson(const QJsonObject &row);

    friend bool operator==(const OrderableMaterialRequest &,
                           const OrderableMaterialRequest &) = default;
};

// A purchase order the server says can still be received.
struct ReceivablePurchaseOrder
{
    QString name; // read like a request's name
    std::optional<QString> supplier;
    std::optional<QString> expectedOn;
    double receivedPercent = 0;
    double total = 0;

    static ReceivablePurchaseOrder fromJson(const QJsonObject &row);

    friend bool operator==(const ReceivablePurchaseOrder &,
                           const ReceivablePurchaseOrder &) = default;
};

} // namespace tavrik
