#include "features/leads/application/lead_filter_notifier.h"

#include "core/api/http_client_providers.h"

namespace tavrik {

LeadFilter LeadFilterNotifier::build(Ref &ref)
{
    ref.watch(frappeClientProvider);
    return {};
}

void LeadFilterNotifier::setStatus(std::optional<QString> status)
{
    setState({std::move(status), state().search});
}

void LeadFilterNotifier::setSearch(std::optional<QString> search)
{
    setState({state().status, std::move(search)});
}

void LeadFilterNotifier::clear()
{
    setState({});
}

NotifierProvider<LeadFilterNotifier> leadFilterProvider("leadFilter");

} // namespace tavrik
