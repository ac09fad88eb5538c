#pragma once

#include <QString>

#include <optional>

namespace tavrik {

// StoreLocked: the stored session could not be read because the protected storage failed (a
// locked keyring); nobody signed out, and the session comes back once it can be read.
enum class SessionStatus { Loading, SignedIn, SignedOut, StoreLocked };

// Where a location must lead instead, by the session: while the session loads, or its store is
// locked, everything waits on the splash page "/" (which then says so); a signed-out user may
// only see the sign-in road ("/login", "/register", "/claim", "/join…"); a signed-in user skips
// it for the assistant. None: stay.
std::optional<QString> sessionRedirect(SessionStatus status, const QString &path);

} // namespace tavrik
