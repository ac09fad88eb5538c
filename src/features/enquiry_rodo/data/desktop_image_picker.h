#pragma once

#include "features/enquiry_rodo/data/platform_image_picker.h"
#include "l10n/app_localizations.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace tavrik {

// The picker of a desktop computer: the gallery is the system's file dialog over image files,
// and there is no camera to take a photo with. The image quality is not applied: the files are
// sent as they are.
class DesktopImagePicker : public PlatformImagePicker
{
public:
    // Asks the user for files; an empty list when cancelled.
    using OpenFiles =
        std::function<QCoro::Task<QStringList>(const QString &caption, const QString &filter)>;

    static inline const QString cameraUnavailableCode = QStringLiteral("camera_unavailable");

    explicit DesktopImagePicker(std::shared_ptr<const AppLocalizations> localizations,
                                OpenFiles openFiles = openWithFileDialog);

    QCoro::Task<QList<PickedPhoto>> pickMultiImage(int imageQuality) override;
    // Always fails with PlatformPickerException (code "camera_unavailable") whose text asks the
    // user to choose from the gallery.
    QCoro::Task<std::optional<PickedPhoto>> pickFromCamera(int imageQuality) override;

    // The system's dialog for opening several files, over the active window, in the pictures
    // folder; opened without blocking the window's event loop.
    static QCoro::Task<QStringList> openWithFileDialog(QString caption, QString filter);

private:
    std::shared_ptr<const AppLocalizations> m_localizations;
    OpenFiles m_openFiles;
};

} // namespace tavrik
