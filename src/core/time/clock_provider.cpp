/*
 * Supplies the current local time as a callable, read anew at each call.
 */
#include "core/time/clock_provider.h"

namespace tavrik {

Provider<Clock> clockProvider("clock", [](Ref &) -> Clock { return &QDateTime::currentDateTime; });

} // namespace tavrik
