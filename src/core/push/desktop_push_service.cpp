/*
 * Initialisation always throws, which setUp() turns into false, so a caller that checks it asks
 * for no token.
 */
#include "core/push/desktop_push_service.h"

namespace tavrik {

QCoro::Task<std::optional<QString>> DesktopPushService::askAndGetToken()
{
    co_return std::nullopt;
}

QCoro::Task<> DesktopPushService::initialise()
{
    throw PushUnavailable("no push messaging service on this platform");
    co_return;
}

} // namespace tavrik
