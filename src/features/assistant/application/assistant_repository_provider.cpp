/*
 * Chooses the assistant that answers: the local one without a channel, otherwise a remote one made
 * from the channel, the client and the timings. These are watched, so a change in any of them
 * makes the choice anew.
 */
#include "features/assistant/application/assistant_repository_provider.h"

#include "core/api/http_client_providers.h"
#include "features/assistant/data/assistant_channel_provider.h"
#include "features/assistant/data/local_assistant.h"
#include "features/assistant/data/remote_assistant.h"

namespace tavrik {

Provider<RemoteTurnTimings> remoteAssistantTimingsProvider("remoteAssistantTimings", [](Ref &) {
    return RemoteTurnTimings{RemoteAssistant::defaultSilenceTimeout,
                             RemoteAssistant::defaultPollInterval,
                             RemoteAssistant::defaultTurnTimeout};
});

Provider<std::shared_ptr<AssistantRepository>> assistantRepositoryProvider(
    "assistantRepository", [](Ref &ref) -> std::shared_ptr<AssistantRepository> {
        // One instance for the whole run: the choice does not change while it stays local.
        static const auto local = std::make_shared<LocalAssistant>();
        const std::shared_ptr<AssistantChannel> channel = ref.watch(assistantChannelProvider);
        if (!channel)
            return local;
        const RemoteTurnTimings timings = ref.watch(remoteAssistantTimingsProvider);
        // Each new evaluation makes another instance, while a caller still holding the earlier
        // shared pointer keeps that one alive.
        return std::make_shared<RemoteAssistant>(
            timings.silenceTimeout, timings.pollInterval, timings.turnTimeout,
            ref.watch(frappeClientProvider), channel, timings.timers);
    });

Provider<bool> assistantIsRemoteProvider("assistantIsRemote", [](Ref &ref) {
    // Judged by the type of the chosen repository rather than by the channel, so it cannot
    // disagree with the choice above.
    return dynamic_cast<RemoteAssistant *>(ref.watch(assistantRepositoryProvider).get()) != nullptr;
});

} // namespace tavrik
