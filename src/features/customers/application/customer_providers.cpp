/*
 * Reads one customer and that customer's deals through two separate provider families keyed by
 * document name, so either can load, fail or be invalidated without the other. Both loaders watch
 * their repository, so a changed repository makes them read again.
 */
#include "features/customers/application/customer_providers.h"

#include "features/customers/data/customer_repository.h"
#include "features/deals/data/deal_repository.h"

namespace tavrik {

namespace {

QCoro::Task<Customer> loadCustomer(Ref ref, QString name)
{
    const CustomerRepository repository = ref.watch(customerRepositoryProvider);
    // The repository is a local of the coroutine, so it stays alive until the awaited request has
    // ended.
    auto request = repository.fetchOne(std::move(name));
    co_return co_await std::move(request);
}

QCoro::Task<QList<Deal>> loadCustomerDeals(Ref ref, QString name)
{
    const DealRepository repository = ref.watch(dealRepositoryProvider);
    auto request = repository.fetchForOrganization(std::move(name));
    co_return co_await std::move(request);
}

} // namespace

AsyncProviderFamily<Customer, QString> customerDetailProvider("customerDetail", &loadCustomer,
                                                              Lifetime::KeepAlive);
AsyncProviderFamily<QList<Deal>, QString> customerDealsProvider("customerDeals", &loadCustomerDeals,
                                                                Lifetime::KeepAlive);

} // namespace tavrik
