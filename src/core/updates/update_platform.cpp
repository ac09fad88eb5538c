/*
 * Binds the update download's desktop needs to Qt: folders come from QStandardPaths and are
 * created on request, and opening goes through QDesktopServices. The lambdas capture nothing, so
 * each call looks the folder up afresh.
 */
#include "core/updates/update_platform.h"

#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>

#include <stdexcept>

namespace tavrik {

namespace {

std::optional<QString> existingFolder(QStandardPaths::StandardLocation location)
{
    // An empty path means Qt knows no such location; mkpath also succeeds when the folder already
    // exists.
    const QString folder = QStandardPaths::writableLocation(location);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return std::nullopt;
    return folder;
}

} // namespace

UpdatePlatform UpdatePlatform::desktop()
{
    return {
        .downloadsFolder = [] { return existingFolder(QStandardPaths::DownloadLocation); },
        .applicationFolder =
            [] {
                // The return type has no room for a missing folder, so failure becomes an
                // exception here.
                const auto folder = existingFolder(QStandardPaths::AppDataLocation);
                if (!folder)
                    throw std::runtime_error("The application's data folder cannot be created.");
                return *folder;
            },
        .openLocal =
            [](const QString &path) {
                return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
            },
        .openUrl = [](const QUrl &url) { return QDesktopServices::openUrl(url); },
    };
}

Provider<UpdatePlatform> updatePlatformProvider("updatePlatform",
                                                [](Ref &) { return UpdatePlatform::desktop(); });

} // namespace tavrik
