#pragma once

#include <QCoro/QCoroTask>

#include <functional>

namespace tavrik {

// Starts an action whose result nobody waits for (a button's refresh, a list's next page). A
// failure it raises ends it quietly: the state the action changes shows the failure.
void runUnawaited(std::function<QCoro::Task<>()> action);

} // namespace tavrik
