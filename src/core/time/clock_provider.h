#pragma once

#include "core/state/provider.h"

#include <QDateTime>

#include <functional>

namespace tavrik {

// "Now" for everything that depends on it; tests replace it with a fixed clock.
using Clock = std::function<QDateTime()>;

extern Provider<Clock> clockProvider;

} // namespace tavrik
