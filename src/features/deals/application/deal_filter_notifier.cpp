#include "features/deals/application/deal_filter_notifier.h"

#include "core/api/http_client_providers.h"

namespace tavrik {

DealFilter DealFilterNotifier::build(Ref &ref)
{
    ref.watch(frappeClientProvider);
    return {};
}

void DealFilterNotifier::setStatus(std::optional<QString> status)
{
    setState({std::move(status), state().search});
}

void DealFilterNotifier::setSearch(std::optional<QString> search)
{
    setState({state().status, std::move(search)});
}

void DealFilterNotifier::clear()
{
    setState({});
}

NotifierProvider<DealFilterNotifier> dealFilterProvider("dealFilter");

} // namespace tavrik
