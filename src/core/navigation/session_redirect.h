#pragma once

#include <QString>

#include <optional>

namespace tavrik {

enum class SessionStatus { Loading, SignedIn, SignedOut };

// Where a location must lead instead, by the session: while the session loads everything waits
// on the splash page "/"; a signed-out user may only see the sign-in road ("/login",
// "/register", "/claim", "/join…"); a signed-in user skips it for the assistant. None: stay.
std::optional<QString> sessionRedirect(SessionStatus status, const QString &path);

} // namespace tavrik
