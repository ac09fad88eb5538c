#pragma once

#include "core/updates/app_update.h"

#include <QString>

#include <optional>

namespace tavrik {

// A change to UpdateState: the fields given replace the current ones; a clear flag empties its
// field and wins over a value given for the same field.
struct UpdateStateChange
{
    std::optional<AppUpdate> available = {};
    std::optional<double> progress = {};
    std::optional<QString> failure = {};
    std::optional<bool> dismissed = {};
    std::optional<bool> isChecking = {};
    std::optional<QString> currentVersion = {};
    std::optional<int> currentBuild = {};
    std::optional<bool> checkFailed = {};
    bool clearAvailable = false;
    bool clearProgress = false;
    bool clearFailure = false;
};

// What the update check knows: the newer release, the download's progress or failure, and
// the running version once a check has completed.
struct UpdateState
{
    std::optional<AppUpdate> available;
    std::optional<double> progress; // 0..1, present exactly while a download runs
    std::optional<QString> failure; // the last download failure
    bool dismissed = false;         // the user put the update off
    bool isChecking = false;
    std::optional<QString> currentVersion;
    std::optional<int> currentBuild;
    bool checkFailed = false; // the last check ended without an answer

    UpdateState copyWith(const UpdateStateChange &change) const;

    friend bool operator==(const UpdateState &, const UpdateState &) = default;
};

} // namespace tavrik
