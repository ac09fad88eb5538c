#include "features/deals/application/deals_controller.h"

#include "features/deals/application/deal_filter_notifier.h"
#include "features/deals/data/deal_repository.h"

namespace tavrik {

QCoro::Task<ListPage<Deal>> DealsController::fetchPage(Ref ref, int offset, int limit)
{
    // The repository always asks for its own page size, which is the controller's.
    Q_UNUSED(limit);
    const DealFilter filter = ref.watch(dealFilterProvider);
    const DealRepository repository = ref.watch(dealRepositoryProvider);
    auto page = repository.fetchPage(offset, filter.search, filter.status);
    co_return co_await std::move(page);
}

NotifierProvider<DealsController> dealsControllerProvider("dealsController");

} // namespace tavrik
