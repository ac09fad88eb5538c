#include "features/company_details/application/company_details_providers.h"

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
    QPointer<CompanyDetailsController> self(this);
    Container *container = &ref().container();
    setState(SaveState::loading());
    const auto repository = container->read(companyDetailsRepositoryProvider);
    std::optional<CompanyDetails> saved;
    try {
        auto saving = repository->save(std::move(details));
        saved = co_await std::move(saving);
    } catch (...) {
        if (self && self->isActive())
            setState(SaveState::error(std::current_exception()));
        throw;
    }
    if (self && self->isActive()) {
        setState(SaveState::data(saved));
        container->invalidate(companyDetailsProvider);
    }
    co_return *saved;
}

NotifierProvider<CompanyDetailsController>
    companyDetailsControllerProvider("companyDetailsController");

} // namespace tavrik
