/*
 * Holds a single failure as its state: a newer one replaces one not yet shown, and clearing sets
 * null.
 */
#include "features/tasks/application/task_failure_notifier.h"

namespace tavrik {

std::exception_ptr TaskFailureNotifier::build(Ref &)
{
    return nullptr;
}

void TaskFailureNotifier::set(std::exception_ptr failure)
{
    setState(std::move(failure));
}

void TaskFailureNotifier::clear()
{
    setState(nullptr);
}

NotifierProvider<TaskFailureNotifier> taskFailureProvider("taskFailure");

} // namespace tavrik
