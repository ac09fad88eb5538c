#pragma once

#include "core/pagination/paged_list_controller.h"
#include "core/state/notifier_provider.h"
#include "features/customers/domain/customer.h"

namespace tavrik {

// The customer list, 20 a page. It follows the search: a new one starts again from the first
// page.
class CustomersController : public PagedListController<Customer>
{
protected:
    QCoro::Task<ListPage<Customer>> fetchPage(Ref ref, int offset, int limit) override;
};

// Kept for the run, rebuilt with the session.
extern NotifierProvider<CustomersController> customersControllerProvider;

} // namespace tavrik
