#include "features/dashboard/application/dashboard_controller.h"

#include "features/dashboard/data/dashboard_repository.h"

#include <QPointer>

namespace tavrik {

QCoro::Task<DashboardSummary> DashboardController::build(Ref ref)
{
    const std::shared_ptr<DashboardRepository> repository = ref.watch(dashboardRepositoryProvider);
    co_return co_await repository->fetch();
}

QCoro::Task<> DashboardController::refresh()
{
    QPointer self(this);
    setState(AsyncValue<DashboardSummary>::loading());
    AsyncValue<DashboardSummary> next;
    try {
        next = AsyncValue<DashboardSummary>::data(co_await build(ref()));
    } catch (...) {
        next = AsyncValue<DashboardSummary>::error(std::current_exception());
    }
    if (self && self->isActive())
        self->setState(next);
}

NotifierProvider<DashboardController> dashboardControllerProvider("dashboardController");

} // namespace tavrik
