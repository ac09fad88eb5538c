#pragma once

#include "core/state/provider.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace tavrik {

// What the update download needs of the desktop: where packages go and how they are opened.
// Tests put recording fakes in its place.
struct UpdatePlatform
{
    // The user's Downloads folder, created when missing; none when there is none.
    std::function<std::optional<QString>()> downloadsFolder;
    // The application's own data folder, created when missing; throws when it cannot be.
    std::function<QString()> applicationFolder;
    // Opens a local file or folder with its default application; whether the desktop took it.
    std::function<bool(const QString &path)> openLocal;
    // Opens an address in the default browser; whether the desktop took it.
    std::function<bool(const QUrl &url)> openUrl;

    static UpdatePlatform desktop();
};

extern Provider<UpdatePlatform> updatePlatformProvider;

} // namespace tavrik
