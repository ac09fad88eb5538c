#pragma once

#include <QString>

namespace tavrik {

// The sales order made from a proposal, and its delivery date as the server writes it (empty
// when it sent none).
struct OrderAcceptResult
{
    QString salesOrder;
    QString deliverOn;

    friend bool operator==(const OrderAcceptResult &, const OrderAcceptResult &) = default;
};

} // namespace tavrik
