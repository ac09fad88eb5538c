#include "features/ai_settings/application/ai_settings_providers.h"

#include "features/ai_settings/data/ai_settings_repository.h"

namespace tavrik {

AsyncProvider<AiProviderList> aiProvidersProvider(
    "aiProviders",
    [](Ref ref) -> QCoro::Task<AiProviderList> {
        const auto repository = ref.watch(aiSettingsRepositoryProvider);
        auto listing = repository->list();
        co_return co_await std::move(listing);
    },
    Lifetime::KeepAlive);

AsyncProvider<QList<AiCascadeStep>> aiCascadeProvider(
    "aiCascade",
    [](Ref ref) -> QCoro::Task<QList<AiCascadeStep>> {
        const auto repository = ref.watch(aiSettingsRepositoryProvider);
        auto reading = repository->cascade();
        co_return co_await std::move(reading);
    },
    Lifetime::KeepAlive);

AsyncProvider<PromptBreakdownReport> aiPromptBreakdownProvider(
    "aiPromptBreakdown",
    [](Ref ref) -> QCoro::Task<PromptBreakdownReport> {
        const auto repository = ref.watch(aiSettingsRepositoryProvider);
        auto reading = repository->promptBreakdown();
        co_return co_await std::move(reading);
    },
    Lifetime::KeepAlive);

} // namespace tavrik
