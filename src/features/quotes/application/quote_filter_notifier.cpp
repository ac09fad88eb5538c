#include "features/quotes/application/quote_filter_notifier.h"

#include "core/api/http_client_providers.h"

namespace tavrik {

QuoteFilter QuoteFilterNotifier::build(Ref &ref)
{
    ref.watch(frappeClientProvider);
    return {};
}

void QuoteFilterNotifier::setStatus(std::optional<QuoteStatus> status)
{
    setState({std::move(status), state().search});
}

void QuoteFilterNotifier::setSearch(std::optional<QString> search)
{
    setState({state().status, std::move(search)});
}

void QuoteFilterNotifier::clear()
{
    setState({});
}

NotifierProvider<QuoteFilterNotifier> quoteFilterProvider("quoteFilter");

} // namespace tavrik
