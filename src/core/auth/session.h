#pragma once

#include "core/auth/auth_credentials.h"

#include <QString>

#include <optional>

namespace tavrik {

// Who is signed in to which server. Replaced as a whole; no credentials means signed out.
struct Session
{
    QString serverUrl;
    std::optional<AuthCredentials> credentials;

    bool isSignedIn() const { return credentials.has_value(); }

    friend bool operator==(const Session &, const Session &) = default;
};

} // namespace tavrik
