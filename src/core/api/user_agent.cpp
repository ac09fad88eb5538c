/*
 * Joins the application's version with a platform name chosen at compile time.
 */
#include "core/api/user_agent.h"

#include "core/config/app_info.h"

namespace tavrik {

namespace {

QByteArray platformName()
{
#if defined(Q_OS_WIN)
    return "Windows";
#elif defined(Q_OS_MACOS)
    return "macOS";
#elif defined(Q_OS_ANDROID)
    // Must be tested before Q_OS_LINUX, which Qt defines on Android too.
    return "Android";
#elif defined(Q_OS_LINUX)
    return "Linux";
#else
    return "Desktop";
#endif
}

} // namespace

QByteArray userAgent()
{
    return "TAVRIK Zivi/" + AppInfo::current().version.toUtf8() + " (" + platformName() + ")";
}

} // namespace tavrik
