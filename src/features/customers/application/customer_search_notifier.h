#pragma once

#include "core/state/notifier_provider.h"

#include <QString>

#include <optional>

namespace tavrik {

// The search of the customer list. Kept for the run; a new session starts with none.
class CustomerSearchNotifier : public Notifier<std::optional<QString>>
{
public:
    std::optional<QString> build(Ref &ref) override;

    // Stores the text as typed; an empty one is no search.
    void set(std::optional<QString> value);
};

extern NotifierProvider<CustomerSearchNotifier> customerSearchProvider;

} // namespace tavrik
