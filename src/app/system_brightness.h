#pragma once

#include "core/design/theme/brightness.h"
#include "core/state/provider.h"

namespace tavrik {

// Whether the system asks for light or dark applications: on Windows the personalisation
// setting "apps use light theme", elsewhere the platform palette seen at start-up.
extern Provider<Brightness> systemBrightnessProvider;

} // namespace tavrik
