#include "features/dashboard/application/dashboard_controller.h"

#include "features/dashboard/data/dashboard_repository.h"

namespace tavrik {

QCoro::Task<DashboardSummary> DashboardController::build(Ref ref)
{
    const std::shared_ptr<DashboardRepository> repository = ref.watch(dashboardRepositoryProvider);
    co_return co_await repository->fetch();
}

QCoro::Task<> DashboardController::refresh()
{
    // The figures shown stay while they are read again, and when that fails.
    return refreshWith([this] { return build(ref()); });
}

NotifierProvider<DashboardController> dashboardControllerProvider("dashboardController");

} // namespace tavrik
