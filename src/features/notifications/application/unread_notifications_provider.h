#pragma once

#include "core/state/async_provider.h"
#include "core/state/async_value.h"

namespace tavrik {

// How many notifications of the signed-in user are unread; 0 while nobody is signed in.
// Fetched again whenever it is invalidated (after a mark-read or a mark-all) or the session
// changes; nothing polls it.
extern AsyncProvider<int> unreadNotificationsProvider;

// The count the bell and "Mark all read" go by: the one held, else 0 (before the first answer,
// or after a failure with no earlier count).
int unreadCountOf(const AsyncValue<int> &count);

} // namespace tavrik
