/*
 * Reads the company's requisites for display and runs a save as observable state. A read goes
 * through the repository being watched. A save sets the state to loading, sends the record,
 * publishes the outcome, then makes the read provider fetch again where needed and waits for it
 * before handing the result or the failure to its caller.
 */
#include "features/company_details/application/company_details_providers.h"

#include "core/api/frappe_exception.h"
#include "core/state/settle.h"
#include "features/company_details/data/company_details_repository.h"

#include <QPointer>

namespace tavrik {

AsyncProvider<CompanyDetails> companyDetailsProvider(
    "companyDetails",
    [](Ref ref) -> QCoro::Task<CompanyDetails> {
        const auto repository = ref.watch(companyDetailsRepositoryProvider);
        auto fetching = repository->fetch();
        co_return co_await std::move(fetching);
    },
    Lifetime::AutoDispose);

using SaveState = AsyncValue<std::optional<CompanyDetails>>;

QCoro::Task<std::optional<CompanyDetails>> CompanyDetailsController::build(Ref)
{
    co_return std::nullopt;
}

QCoro::Task<CompanyDetails> CompanyDetailsController::save(CompanyDetails details)
{
    // Both are guarded because the wait below may outlive them: the controller and its container
    // can be gone by the time the server answers.
    QPointer<CompanyDetailsController> self(this);
    QPointer<Container> container(&ref().container());
    setState(SaveState::loading());
    const auto repository = container->read(companyDetailsRepositoryProvider);
    std::optional<CompanyDetails> saved;
    std::exception_ptr failure;
    // Stays true after a success or an unconfirmed write, when the details on display may be
    // stale; any other failure skips the second read.
    bool reread = true;
    try {
        auto saving = repository->save(std::move(details));
        saved = co_await std::move(saving);
    } catch (const UnconfirmedWriteFailure &) {
        failure = std::current_exception(); // it may have been saved: read them again
    } catch (...) {
        failure = std::current_exception();
        reread = false;
    }
    if (self && self->isActive())
        self->setState(failure ? SaveState::error(failure) : SaveState::data(saved));
    // The save is over once the details shown have landed, so a second press cannot send it
    // again.
    if (container && reread) {
        container->invalidate(companyDetailsProvider);
        auto settling = settleReads(*container, companyDetailsProvider);
        co_await std::move(settling);
    }
    // Past this check saved holds a value, since no failure means the await above returned one.
    if (failure)
        std::rethrow_exception(failure);
    co_return *saved;
}

NotifierProvider<CompanyDetailsController>
    companyDetailsControllerProvider("companyDetailsController");

} // namespace tavrik
