#pragma once

#include "core/state/notifier_provider.h"
#include "features/deals/domain/deal_filter.h"

namespace tavrik {

// The filter of the deal list. Kept for the run; a new session starts with no filter.
class DealFilterNotifier : public Notifier<DealFilter>
{
public:
    DealFilter build(Ref &ref) override;

    // Replaces the stage (none: every stage), keeping the search.
    void setStatus(std::optional<QString> status);
    // Replaces the search, keeping the stage.
    void setSearch(std::optional<QString> search);
    // Neither stage nor search.
    void clear();
};

extern NotifierProvider<DealFilterNotifier> dealFilterProvider;

} // namespace tavrik
