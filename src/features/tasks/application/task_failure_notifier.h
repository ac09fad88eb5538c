#pragma once

#include "core/state/notifier_provider.h"

#include <exception>

namespace tavrik {

// The last completion that failed, until the screen has shown it; null for none.
class TaskFailureNotifier : public Notifier<std::exception_ptr>
{
public:
    std::exception_ptr build(Ref &ref) override;

    void set(std::exception_ptr failure);
    void clear();
};

extern NotifierProvider<TaskFailureNotifier> taskFailureProvider;

} // namespace tavrik
