#include "features/enquiry_rodo/data/desktop_image_picker.h"

#include <QApplication>
#include <QFileDialog>
#include <QStandardPaths>

namespace tavrik {

namespace {

const QString imagePatterns =
    QStringLiteral("*.jpg *.jpeg *.png *.webp *.heic *.heif *.bmp *.gif *.tif *.tiff");

} // namespace

DesktopImagePicker::DesktopImagePicker(std::shared_ptr<const AppLocalizations> localizations,
                                       OpenFiles openFiles)
    : m_localizations(std::move(localizations))
    , m_openFiles(std::move(openFiles))
{
}

QCoro::Task<QList<PickedPhoto>> DesktopImagePicker::pickMultiImage(int)
{
    const QString filter = m_localizations->enquiryRodoImageFiles() + QStringLiteral(" (") +
                           imagePatterns + QLatin1Char(')');
    const QStringList paths = m_openFiles(m_localizations->enquiryRodoChoosePhotos(), filter);
    QList<PickedPhoto> photos;
    photos.reserve(paths.size());
    for (const QString &path : paths)
        photos.append(PickedPhoto{path});
    co_return photos;
}

QCoro::Task<std::optional<PickedPhoto>> DesktopImagePicker::pickFromCamera(int)
{
    throw PlatformPickerException(cameraUnavailableCode, m_localizations->enquiryRodoNoCamera());
    co_return std::nullopt;
}

QStringList DesktopImagePicker::openWithFileDialog(const QString &caption, const QString &filter)
{
    return QFileDialog::getOpenFileNames(
        QApplication::activeWindow(), caption,
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), filter);
}

} // namespace tavrik
