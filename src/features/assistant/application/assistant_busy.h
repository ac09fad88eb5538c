#pragma once

#include "core/state/provider.h"

namespace tavrik {

// Whether the open conversation's turn is running: the chat screen turns its composer, its
// suggestions and its confirmation buttons off meanwhile. Another conversation, or a new one,
// takes questions while it runs.
extern Provider<bool> assistantBusyProvider;

} // namespace tavrik
