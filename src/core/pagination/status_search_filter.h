#pragma once

#include "core/api/http_client_providers.h"
#include "core/state/notifier_provider.h"

#include <QString>

#include <optional>

namespace tavrik {

// How long a list's filter lasts: the whole run, across sign-out and sign-in (the production
// lists), or one session, a new session starting with no filter (the sales lists).
enum class FilterLife { run, session };

// The filter of a list that shows the rows in one state (none: every state) that a search finds.
// `Filter` holds an optional `status` and an optional `search`, in that order.
template<typename Filter, FilterLife life = FilterLife::run>
class StatusSearchFilterNotifier : public Notifier<Filter>
{
public:
    using Status = typename decltype(Filter::status)::value_type;

    Filter build(Ref &ref) override
    {
        // The session's client is made anew for each session: watching it starts the filter
        // afresh.
        if constexpr (life == FilterLife::session)
            ref.watch(frappeClientProvider);
        else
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
