#pragma once

#include "core/state/notifier_provider.h"

#include <QString>

#include <optional>

namespace tavrik {

// The filter of a list that shows the rows in one state (none: every state) that a search finds.
// `Filter` holds an optional `status` and an optional `search`, in that order. The filter is
// kept for the whole run, across sign-out and sign-in.
template<typename Filter> class StatusSearchFilterNotifier : public Notifier<Filter>
{
public:
    using Status = typename decltype(Filter::status)::value_type;

    Filter build(Ref &ref) override
    {
        Q_UNUSED(ref);
        return {};
    }

    // Replaces the state (none: every state), keeping the search.
    void setStatus(std::optional<Status> status) { this->setState({status, this->state().search}); }
    // Replaces the search (none: no search), keeping the state.
    void setSearch(std::optional<QString> search)
    {
        this->setState({this->state().status, std::move(search)});
    }
    // Neither state nor search.
    void clear() { this->setState({}); }
};

} // namespace tavrik
