#pragma once

#include "core/state/provider.h"

#include <QString>

namespace tavrik {

// The deployment's default pilot access code (TAVRIK_PILOT_ACCESS_CODE at build time): the
// owner's password when owner registration leaves the password blank. A secret of the
// deployment: never written to any log or message.
extern Provider<QString> pilotAccessCodeProvider;

} // namespace tavrik
