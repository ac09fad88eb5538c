#pragma once

#include "core/state/provider.h"
#include "features/assistant/data/assistant_channel.h"
#include "features/assistant/data/frappe_socket_channel.h"

#include <memory>

namespace tavrik {

// How the channel connects: the application's values unless a test shortens them.
extern Provider<AssistantChannelOptions> assistantChannelOptionsProvider;

// The channel to the signed-in site's assistant, or none: nobody signed in, no assistant
// information yet (the last one fetched counts while it is fetched again or failed), or no site
// announced. Computed again, and the old channel disposed, whenever the session or the
// information changes.
extern Provider<std::shared_ptr<AssistantChannel>> assistantChannelProvider;

} // namespace tavrik
