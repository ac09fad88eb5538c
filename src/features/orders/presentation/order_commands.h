#pragma once

#include "features/orders/presentation/order_command_action.h"

#include <QString>

namespace tavrik {

class Container;

// Starts production for the order through the application's command queue; the repository is
// the session's at the click.
OrderCommandAction::Command startProductionCommand(Container &container, QString order);

// Creates a delivery for the order from the stock on hand, through the command queue.
OrderCommandAction::Command createDeliveryCommand(Container &container, QString order);

} // namespace tavrik
