#pragma once

#include "core/state/notifier_provider.h"
#include "features/leads/domain/lead_filter.h"

namespace tavrik {

// The filter of the lead list. Kept for the run; a new session starts with no filter.
class LeadFilterNotifier : public Notifier<LeadFilter>
{
public:
    LeadFilter build(Ref &ref) override;

    // Replaces the stage (none: every stage), keeping the search.
    void setStatus(std::optional<QString> status);
    // Replaces the search, keeping the stage.
    void setSearch(std::optional<QString> search);
    // Neither stage nor search.
    void clear();
};

extern NotifierProvider<LeadFilterNotifier> leadFilterProvider;

} // namespace tavrik
