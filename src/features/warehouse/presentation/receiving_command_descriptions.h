#pragma once

#include "features/outbox/presentation/queued_command_descriptions.h"

namespace tavrik {

// Adds how the command queue's screen names the warehouse commands (a receipt, a purchase order,
// a delivery) that wait in it.
void describeReceivingCommands(QueuedCommandDescriptions &descriptions);

} // namespace tavrik
