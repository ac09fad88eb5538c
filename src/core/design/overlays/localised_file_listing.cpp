/*
 * Rewrites the size, kind and date columns of a file listing as they are displayed, and leaves
 * other columns and roles to the base proxy. For those three, data() maps the index to the source
 * model, reads the file's facts there and formats them with the default QLocale or Qt's
 * translations.
 */
#include "core/design/overlays/localised_file_listing.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLocale>

#include <optional>

namespace tavrik {

namespace {

// The columns of QFileSystemModel.
enum Column { sizeColumn = 1, kindColumn = 2, dateColumn = 3 };

// Qt's translations keep a file's kinds under the file dialog's name.
QString dialogText(const char *text)
{
    return QCoreApplication::translate("QFileDialog", text);
}

std::optional<QString> fileKindOf(const QFileInfo &file)
{
    // Tested before isDir(), which is true for a root as well.
    if (file.isRoot())
        return dialogText("Drive");
    if (file.isDir())
        return dialogText("Folder");
    // Neither a folder nor a regular file: with no kind given, data() shows the source model's own
    // text.
    if (!file.isFile())
        return std::nullopt;
    const QString suffix = file.suffix();
    // The suffix is what follows the last dot: "a.tar.gz" fills the text with "gz".
    return suffix.isEmpty() ? dialogText("File") : dialogText("%1 File").arg(suffix);
}

} // namespace

QVariant LocalisedFileListing::data(const QModelIndex &index, int role) const
{
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    if (!files || role != Qt::DisplayRole)
        return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    switch (index.column()) {
    case sizeColumn:
        if (!files->isDir(source))
            return QLocale().formattedDataSize(files->size(source));
        break;
    case kindColumn:
        if (const std::optional<QString> kind = fileKindOf(files->fileInfo(source)))
            return *kind;
        break;
    case dateColumn:
        return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
    default:
        break;
    }
    return QIdentityProxyModel::data(index, role);
}

} // namespace tavrik
