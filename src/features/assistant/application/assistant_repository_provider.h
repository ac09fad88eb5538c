#pragma once

#include "core/state/provider.h"
#include "features/assistant/data/remote_turn.h"
#include "features/assistant/domain/assistant_repository.h"

#include <memory>

namespace tavrik {

// The waits of the server's assistant: 45 s for a first event, a result poll every 2 s, 300 s
// for a whole turn, unless a test shortens them.
extern Provider<RemoteTurnTimings> remoteAssistantTimingsProvider;

// The server's assistant over the current channel and server client, or the local one when
// there is no channel.
extern Provider<std::shared_ptr<AssistantRepository>> assistantRepositoryProvider;

// Whether the chosen assistant is the server's.
extern Provider<bool> assistantIsRemoteProvider;

} // namespace tavrik
