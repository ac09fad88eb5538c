#pragma once

#include "features/hardware/domain/hardware_item.h"

#include <QList>

namespace tavrik {

// One page of the hardware list, in the server's order.
struct HardwarePage
{
    QList<HardwareItem> items;
};

} // namespace tavrik
