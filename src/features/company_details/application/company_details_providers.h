#pragma once

#include "core/state/async_notifier.h"
#include "core/state/async_provider.h"
#include "core/state/notifier_provider.h"
#include "features/company_details/domain/company_details.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace tavrik {

// The requisites as the server has them, while the company details screen shows them.
extern AsyncProvider<CompanyDetails> companyDetailsProvider;

// Saves the requisites; its state is the last saved record (none before the first save).
class CompanyDetailsController : public AsyncNotifier<std::optional<CompanyDetails>>
{
public:
    QCoro::Task<std::optional<CompanyDetails>> build(Ref ref) override;

    // Saves through the session's repository of the moment, then has whoever shows the details
    // read them again (also when the connection broke before the answer) and returns once that
    // read has settled. A failure is kept as the state and raised again.
    QCoro::Task<CompanyDetails> save(CompanyDetails details);
};

extern NotifierProvider<CompanyDetailsController> companyDetailsControllerProvider;

} // namespace tavrik
