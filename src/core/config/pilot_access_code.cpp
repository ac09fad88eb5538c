#include "core/config/pilot_access_code.h"

// Generated at configure time from TAVRIK_PILOT_ACCESS_CODE.
#include "pilot_access_code_value.h"

namespace tavrik {

Provider<QString> pilotAccessCodeProvider("pilotAccessCode", [](Ref &) {
    return QStringLiteral(TAVRIK_PILOT_ACCESS_CODE);
});

} // namespace tavrik
