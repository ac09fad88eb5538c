#pragma once

#include "core/state/notifier_provider.h"
#include "features/quotes/domain/quote_filter.h"

namespace tavrik {

// The filter of the quote list. Kept for the run; a new session starts with no filter.
class QuoteFilterNotifier : public Notifier<QuoteFilter>
{
public:
    QuoteFilter build(Ref &ref) override;

    // Replaces the state (none: every state), keeping the search.
    void setStatus(std::optional<QuoteStatus> status);
    // Replaces the search, keeping the state.
    void setSearch(std::optional<QString> search);
    // Neither state nor search.
    void clear();
};

extern NotifierProvider<QuoteFilterNotifier> quoteFilterProvider;

} // namespace tavrik
