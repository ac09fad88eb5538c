/*
 * Provides the stages of deals and single deals, both by watching, so a rebuilt repository makes a
 * deal load again.
 */
#include "features/deals/application/deal_providers.h"

#include "core/crm/status_catalog_provider.h"
#include "features/deals/data/deal_repository.h"

namespace tavrik {

namespace {

QCoro::Task<Deal> loadDeal(Ref ref, QString name)
{
    // Kept as a local of the coroutine, so the repository lives until the answer has come.
    const DealRepository repository = ref.watch(dealRepositoryProvider);
    auto request = repository.fetchOne(std::move(name));
    co_return co_await std::move(request);
}

} // namespace

Provider<AsyncValue<StatusCatalog>> dealStatusCatalogProvider("dealStatusCatalog", [](Ref &ref) {
    return ref.watch(statusCatalogProvider(QStringLiteral("CRM Deal Status")));
});

AsyncProviderFamily<Deal, QString> dealDetailProvider("dealDetail", &loadDeal, Lifetime::KeepAlive);

} // namespace tavrik
