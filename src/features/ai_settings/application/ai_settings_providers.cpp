/*
 * Binds each AI settings value to the repository method that reads it, with the repository
 * provider and the method given as template arguments. No request or parsing logic lives here:
 * what counts as an empty reply or a failure is settled in those methods.
 */
#include "features/ai_settings/application/ai_settings_providers.h"

#include "core/state/repository_reading.h"
#include "features/ai_settings/data/ai_settings_repository.h"

namespace tavrik {

AsyncProvider<AiProviderList>
    aiProvidersProvider("aiProviders",
                        readRepository<&aiSettingsRepositoryProvider, &AiSettingsRepository::list>,
                        Lifetime::KeepAlive);

AsyncProvider<QList<AiCascadeStep>>
    aiCascadeProvider("aiCascade",
                      readRepository<&aiSettingsRepositoryProvider, &AiSettingsRepository::cascade>,
                      Lifetime::KeepAlive);

AsyncProvider<PromptBreakdownReport> aiPromptBreakdownProvider(
    "aiPromptBreakdown",
    readRepository<&aiSettingsRepositoryProvider, &AiSettingsRepository::promptBreakdown>,
    Lifetime::KeepAlive);

} // namespace tavrik
