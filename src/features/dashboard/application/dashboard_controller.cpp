#include "features/dashboard/application/dashboard_controller.h"

#include "features/dashboard/data/dashboard_repository.h"

#include <QPointer>

#include <exception>
#include <optional>

namespace tavrik {

QCoro::Task<DashboardSummary> DashboardController::build(Ref ref)
{
    const std::shared_ptr<DashboardRepository> repository = ref.watch(dashboardRepositoryProvider);
    co_return co_await repository->fetch();
}

QCoro::Task<> DashboardController::refresh()
{
    QPointer self(this);
    // The figures shown stay while they are read again, and when that fails.
    setState(state().refreshing());
    std::optional<DashboardSummary> answer;
    std::exception_ptr failure;
    try {
        auto reading = build(ref());
        answer = co_await std::move(reading);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !self->isActive())
        co_return;
    if (answer)
        self->setState(AsyncValue<DashboardSummary>::data(std::move(*answer)));
    else
        self->setState(self->state().withError(failure));
}

NotifierProvider<DashboardController> dashboardControllerProvider("dashboardController");

} // namespace tavrik
