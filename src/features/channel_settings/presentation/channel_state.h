#pragma once

#include "core/status/status_intent.h"
#include "features/channel_settings/domain/channel_config.h"

#include <optional>

namespace tavrik {

class AppLocalizations;

// The state a channel tile shows: the configuration's own state while the tile holds no
// result of a test or webhook action; "connected" after one that passed; after one that
// failed, its code, else the configuration's state.
QString channelStateCode(const ChannelConfig &config,
                         const std::optional<ChannelTestResult> &lastResult);
// The words of a state code; anything unknown, "not_configured" included, is "Not set up".
QString channelStateLabel(const QString &code, const AppLocalizations &l10n);
// Its colour: a status intent, or none for the muted text colour ("ready", "disabled").
std::optional<StatusIntent> channelStateIntent(const QString &code);

} // namespace tavrik
