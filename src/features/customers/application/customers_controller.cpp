#include "features/customers/application/customers_controller.h"

#include "features/customers/application/customer_search_notifier.h"
#include "features/customers/data/customer_repository.h"

namespace tavrik {

QCoro::Task<ListPage<Customer>> CustomersController::fetchPage(Ref ref, int offset, int limit)
{
    // The repository always asks for its own page size, which is the controller's.
    Q_UNUSED(limit);
    const std::optional<QString> search = ref.watch(customerSearchProvider);
    const CustomerRepository repository = ref.watch(customerRepositoryProvider);
    auto page = repository.fetchPage(offset, search);
    co_return co_await std::move(page);
}

NotifierProvider<CustomersController> customersControllerProvider("customersController");

} // namespace tavrik
