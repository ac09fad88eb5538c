#include "features/leads/application/leads_controller.h"

#include "features/leads/application/lead_filter_notifier.h"
#include "features/leads/data/lead_repository.h"

namespace tavrik {

QCoro::Task<ListPage<Lead>> LeadsController::fetchPage(Ref ref, int offset, int limit)
{
    // The repository always asks for its own page size, which is the controller's.
    Q_UNUSED(limit);
    const LeadFilter filter = ref.watch(leadFilterProvider);
    const LeadRepository repository = ref.watch(leadRepositoryProvider);
    auto page = repository.fetchPage(offset, filter.search, filter.status);
    co_return co_await std::move(page);
}

NotifierProvider<LeadsController> leadsControllerProvider("leadsController");

} // namespace tavrik
