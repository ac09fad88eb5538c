/*
 * Supplies the version and build number compiled in through TAVRIK_VERSION and
 * TAVRIK_BUILD_NUMBER.
 */
#include "core/config/app_info.h"

namespace tavrik {

AppInfo AppInfo::current()
{
    return {QStringLiteral(TAVRIK_VERSION), TAVRIK_BUILD_NUMBER};
}

Provider<AppInfo> appInfoProvider("appInfo", [](Ref &) { return AppInfo::current(); });

} // namespace tavrik
