#pragma once

#include "core/state/async_provider.h"
#include "features/ai_settings/domain/ai_provider_config.h"
#include "features/ai_settings/domain/prompt_breakdown_report.h"

#include <QList>

namespace tavrik {

// The AI providers, kept for the whole run and rebuilt with the session; a tile action or the
// failure view's retry invalidates it.
extern AsyncProvider<AiProviderList> aiProvidersProvider;

// The order in which the server asks the providers, kept for the whole run and rebuilt with the
// session.
extern AsyncProvider<QList<AiCascadeStep>> aiCascadeProvider;

// What the last prompt took, by part, and the week's turns: asked once the AI settings are
// first shown and kept for the whole run; only the failure card's "Try again" (which
// invalidates it) and a new session read it again.
extern AsyncProvider<PromptBreakdownReport> aiPromptBreakdownProvider;

} // namespace tavrik
