/*
 * Builds the next update state from the current one and a set of changes, leaving the original
 * untouched.
 */
#include "core/updates/update_state.h"

namespace tavrik {

namespace {

template<typename T>
std::optional<T> changed(const std::optional<T> &current, const std::optional<T> &given, bool clear)
{
    // A missing `given` means keep, so emptying a field needs its own flag: with a current 0.4, no
    // value keeps 0.4 and `clear` gives none.
    if (clear)
        return std::nullopt;
    return given ? given : current;
}

} // namespace

UpdateState UpdateState::copyWith(const UpdateStateChange &change) const
{
    // `value_or` tests presence, not truth, so a given false replaces a current true.
    return {
        .available = changed(available, change.available, change.clearAvailable),
        .progress = changed(progress, change.progress, change.clearProgress),
        .failure = changed(failure, change.failure, change.clearFailure),
        .dismissed = change.dismissed.value_or(dismissed),
        .isChecking = change.isChecking.value_or(isChecking),
        .currentVersion = change.currentVersion ? change.currentVersion : currentVersion,
        .currentBuild = change.currentBuild ? change.currentBuild : currentBuild,
        .checkFailed = change.checkFailed.value_or(checkFailed),
    };
}

} // namespace tavrik
