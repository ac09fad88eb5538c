/*
 * Derives the assistant channel from the session and the assistant information. Both are watched,
 * so a change of either runs the computation again, and the result is null until credentials and a
 * non-empty site are at hand. The address comes from the options' endpoint function when one is
 * set, else from the channel's standard rule. No socket opens here: that waits for the first
 * request for events.
 */
#include "features/assistant/data/assistant_channel_provider.h"

#include "core/auth/session_controller.h"
#include "features/assistant/data/assistant_info.h"

namespace tavrik {

Provider<AssistantChannelOptions>
    assistantChannelOptionsProvider("assistantChannelOptions", [](Ref &ref) {
        AssistantChannelOptions options;
        options.clock = ref.watch(clockProvider);
        return options;
    });

Provider<std::shared_ptr<AssistantChannel>>
    assistantChannelProvider("assistantChannel", [](Ref &ref) -> std::shared_ptr<AssistantChannel> {
        const AsyncValue<Session> session = ref.watch(sessionProvider);
        const AsyncValue<std::optional<AssistantInfo>> info = ref.watch(assistantInfoProvider);
        const Session *signedIn = session.valueOrNull();
        const std::optional<AssistantInfo> *lastInfo = info.valueOrNull();
        if (!signedIn || !signedIn->credentials || !lastInfo || !*lastInfo ||
            (*lastInfo)->site.isEmpty())
            return nullptr;
        const AssistantChannelOptions options = ref.watch(assistantChannelOptionsProvider);
        const QString &site = (*lastInfo)->site;
        const QUrl endpoint = options.endpoint
                                  ? options.endpoint(signedIn->serverUrl, site)
                                  : FrappeSocketChannel::endpointFor(signedIn->serverUrl, site);
        auto channel = FrappeSocketChannel::create(endpoint, site, *signedIn->credentials,
                                                   (*lastInfo)->event, options);
        // The captured pointer keeps the channel alive until this runs; dispose() never suspends,
        // so its discarded task is already finished.
        ref.onDispose([channel] { channel->dispose(); });
        return channel;
    });

} // namespace tavrik
