#include "features/enquiry_rodo/data/desktop_image_picker.h"

#include <QApplication>
#include <QCoro/QCoroSignal>
#include <QFileDialog>
#include <QPointer>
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
    auto opening = m_openFiles(m_localizations->enquiryRodoChoosePhotos(), filter);
    const QStringList paths = co_await std::move(opening);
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

QCoro::Task<QStringList> DesktopImagePicker::openWithFileDialog(QString caption, QString filter)
{
    auto *dialog =
        new QFileDialog(QApplication::activeWindow(), caption,
                        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), filter);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    auto chosen = std::make_shared<QStringList>();
    QObject::connect(dialog, &QFileDialog::filesSelected, dialog,
                     [chosen](const QStringList &paths) { *chosen = paths; });
    // Window-modal and asynchronous: the window goes on drawing while it is open. The end is
    // heard from the dialog's own signal while it still lives.
    const QPointer<QFileDialog> open(dialog);
    dialog->open();
    auto ended = qCoro(dialog, &QDialog::finished);
    co_await std::move(ended);
    if (open)
        open->deleteLater();
    co_return *chosen;
}

} // namespace tavrik
