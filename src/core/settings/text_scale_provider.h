#pragma once

#include "core/state/provider.h"

namespace tavrik {

// The text size the system asks for, as a factor (1.0 = normal). Windows reads the
// accessibility "Make text bigger" setting; elsewhere 1.0. Tests override it.
extern Provider<double> systemTextScaleProvider;

// The factor the application applies: the system's, kept between 1.0 and 1.6 so that every
// layout stays usable.
extern Provider<double> textScaleProvider;

double clampTextScale(double systemScale);

} // namespace tavrik
