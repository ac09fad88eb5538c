#pragma once

#include <QIdentityProxyModel>

namespace tavrik {

// The file list of Qt's own file dialog in the interface language. Qt writes a file's kind with
// texts its translations no longer hold under that name ("Folder", "xml File"), and its dates
// and sizes in the computer's language rather than the application's: this listing writes
// them again from the file itself, with Qt's translated texts and the interface's locale.
class LocalisedFileListing : public QIdentityProxyModel
{
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};

} // namespace tavrik
