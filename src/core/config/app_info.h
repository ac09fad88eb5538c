#pragma once

#include "core/state/provider.h"

#include <QString>

namespace tavrik {

// This build's version and build number, as the CMake project sets them.
struct AppInfo
{
    QString version;
    int buildNumber = 0;

    static AppInfo current();

    friend bool operator==(const AppInfo &, const AppInfo &) = default;
};

// The running build's package information; tests put another build in its place.
extern Provider<AppInfo> appInfoProvider;

} // namespace tavrik
