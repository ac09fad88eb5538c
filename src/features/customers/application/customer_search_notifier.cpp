/*
 * Holds the customer list's search text, with empty text stored as no search.
 */
#include "features/customers/application/customer_search_notifier.h"

#include "core/api/http_client_providers.h"

namespace tavrik {

std::optional<QString> CustomerSearchNotifier::build(Ref &ref)
{
    // The client itself is not used: watching it reruns build() when it changes, which drops the
    // search.
    ref.watch(frappeClientProvider);
    return std::nullopt;
}

void CustomerSearchNotifier::set(std::optional<QString> value)
{
    if (value && value->isEmpty())
        value.reset();
    setState(std::move(value));
}

NotifierProvider<CustomerSearchNotifier> customerSearchProvider("customerSearch");

} // namespace tavrik
