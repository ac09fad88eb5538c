#pragma once

#include <QString>

namespace tavrik {

// This build's version and build number, as the CMake project sets them.
struct AppInfo
{
    QString version;
    int buildNumber = 0;

    static AppInfo current();
};

} // namespace tavrik
