/*
 * Derives a package's local file name from its address: the path's ending picks the kind, the kind
 * picks the extension, and the build number completes the name.
 */
#include "core/updates/update_package.h"

#include <QUrl>

namespace tavrik {

PackageKind packageKindOf(const QString &url)
{
    // Parsing first drops the query and fragment, so "/a.exe?x=1" still ends in ".exe".
    const QString path = QUrl(url).path();
    if (path.endsWith(QLatin1String(".tar.gz")))
        return PackageKind::TarGz;
    if (path.endsWith(QLatin1String(".exe")))
        return PackageKind::Exe;
    return PackageKind::Zip;
}

QString packageExtension(PackageKind kind)
{
    switch (kind) {
    case PackageKind::TarGz:
        return QStringLiteral(".tar.gz");
    case PackageKind::Exe:
        return QStringLiteral(".exe");
    case PackageKind::Zip:
        break;
    }
    return QStringLiteral(".zip");
}

QString packageFileName(int build, const QString &url)
{
    return QStringLiteral("tavrik-") + QString::number(build) +
           packageExtension(packageKindOf(url));
}

} // namespace tavrik
