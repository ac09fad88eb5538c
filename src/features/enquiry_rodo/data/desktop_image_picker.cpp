/*
 * Picks photos through a file dialog and reports the camera as unavailable. The dialog sits behind
 * the m_openFiles callable, which gets a caption and a filter and answers with paths, so the
 * picking logic works with any source of paths.
 */
#include "features/enquiry_rodo/data/desktop_image_picker.h"

#include "core/design/overlays/file_dialog_choice.h"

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

// The number passed in is ignored.
QCoro::Task<QList<PickedPhoto>> DesktopImagePicker::pickMultiImage(int)
{
    // Qt reads the patterns from the parentheses, separated by blanks, as in "Images (*.jpg
    // *.png)".
    const QString filter = m_localizations->enquiryRodoImageFiles() + QStringLiteral(" (") +
                           imagePatterns + QLatin1Char(')');
    auto opening = m_openFiles(m_localizations->enquiryRodoChoosePhotos(), filter);
    const QStringList paths = co_await std::move(opening);
    QList<PickedPhoto> photos;
    photos.reserve(paths.size());
    // The order of the paths is kept; no paths give an empty list.
    for (const QString &path : paths)
        photos.append(PickedPhoto{path});
    co_return photos;
}

QCoro::Task<std::optional<PickedPhoto>> DesktopImagePicker::pickFromCamera(int)
{
    // Thrown inside a coroutine, so it reaches the caller when the task is awaited. The co_return
    // after it is never executed, but makes this function a coroutine.
    throw PlatformPickerException(cameraUnavailableCode, m_localizations->enquiryRodoNoCamera());
    co_return std::nullopt;
}

QCoro::Task<QStringList> DesktopImagePicker::openWithFileDialog(QString caption, QString filter)
{
    auto *dialog =
        new QFileDialog(QApplication::activeWindow(), caption,
                        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), filter);
    // ExistingFiles allows several files at once.
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    auto choosing = filesChosenIn(dialog);
    co_return co_await std::move(choosing);
}

} // namespace tavrik
