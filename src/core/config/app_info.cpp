#include "core/config/app_info.h"

namespace tavrik {

AppInfo AppInfo::current()
{
    return {QStringLiteral(TAVRIK_VERSION), TAVRIK_BUILD_NUMBER};
}

} // namespace tavrik
