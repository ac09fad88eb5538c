#pragma once

#include "features/outbox/presentation/queued_command_descriptions.h"

namespace tavrik {

// Adds how the command queue's screen names the production commands (a start of production, a
// completed operation) that wait in it.
void describeProductionCommands(QueuedCommandDescriptions &descriptions);

} // namespace tavrik
