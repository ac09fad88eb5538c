#pragma once

#include <QString>

namespace tavrik {

// How a downloaded package is named and handled, decided by the end of its address's path.
enum class PackageKind { TarGz, Zip, Exe };

// ".tar.gz", ".zip" or ".exe" by the end of the path (letter case counts, the query is not
// looked at); any other ending counts as a zip archive.
PackageKind packageKindOf(const QString &url);

QString packageExtension(PackageKind kind);

// "tavrik-" + build + extension, e.g. "tavrik-7.zip".
QString packageFileName(int build, const QString &url);

// An archive is opened with its default application; an executable is never started by the
// application, only shown in its folder.
inline bool isExecutable(PackageKind kind)
{
    return kind == PackageKind::Exe;
}

} // namespace tavrik
