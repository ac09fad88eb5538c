/*
 * Passes on the lead stages from the shared status catalogue and loads single leads through the
 * repository; as both watch their source, they follow when it changes.
 */
#include "features/leads/application/lead_providers.h"

#include "core/crm/status_catalog_provider.h"
#include "features/leads/data/lead_repository.h"

namespace tavrik {

namespace {

// Parameters are taken by value, because references could dangle once the coroutine suspends.
QCoro::Task<Lead> loadLead(Ref ref, QString name)
{
    const LeadRepository repository = ref.watch(leadRepositoryProvider);
    auto request = repository.fetchOne(std::move(name));
    co_return co_await std::move(request);
}

} // namespace

Provider<AsyncValue<StatusCatalog>> leadStatusCatalogProvider("leadStatusCatalog", [](Ref &ref) {
    return ref.watch(statusCatalogProvider(QStringLiteral("CRM Lead Status")));
});

AsyncProviderFamily<Lead, QString> leadDetailProvider("leadDetail", &loadLead, Lifetime::KeepAlive);

} // namespace tavrik
