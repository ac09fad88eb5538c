#pragma once

#include "core/state/async_provider.h"
#include "features/ai_settings/domain/ai_provider_config.h"

#include <QList>

namespace tavrik {

// The AI providers, kept for the whole run and rebuilt with the session; a tile action or the
// failure view's retry invalidates it.
extern AsyncProvider<AiProviderList> aiProvidersProvider;

// The order in which the server asks the providers, kept for the whole run and rebuilt with the
// session.
extern AsyncProvider<QList<AiCascadeStep>> aiCascadeProvider;

} // namespace tavrik
