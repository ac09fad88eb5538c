#pragma once

#include "core/state/ref.h"

#include <QString>

#include <optional>

namespace tavrik {

// The signed-in user's name, watched: a new session rebuilds the caller. None while nobody is
// signed in (or the session is still being restored).
std::optional<QString> watchSignedInUser(Ref &ref);

} // namespace tavrik
