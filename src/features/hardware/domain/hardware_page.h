#pragma once

#include "features/hardware/domain/hardware_item.h"

#include <QList>

namespace tavrik {

// One page of the hardware list, in the server's order.
struct HardwarePage
{
    QList<HardwareItem> items;
    // The reply's rows this page took, rows that are no map included: where the server's next
    // page starts.
    qsizetype served = 0;
};

} // namespace tavrik
