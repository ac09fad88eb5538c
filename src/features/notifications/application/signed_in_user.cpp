/*
 * Takes the user's name from the watched session value, giving none when there is no session or it
 * holds no credentials.
 */
#include "features/notifications/application/signed_in_user.h"

#include "core/auth/session_controller.h"

namespace tavrik {

std::optional<QString> watchSignedInUser(Ref &ref)
{
    const std::optional<Session> session = ref.watch(sessionValueProvider);
    if (!session || !session->credentials)
        return std::nullopt;
    return session->credentials->user();
}

} // namespace tavrik
