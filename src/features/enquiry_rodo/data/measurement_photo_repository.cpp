/*
 * Uploads measurement photos in two passes: first every file is opened as a check, then each is
 * read and sent in turn. An unreadable file thus normally stops the work before anything reaches
 * the server. Progress goes out through the callback after each reply, while the stored names are
 * gathered for the final result. With no photos, no request is made and the list is empty.
 */
#include "features/enquiry_rodo/data/measurement_photo_repository.h"

#include "core/api/http_client_providers.h"
#include "core/settings/app_localizations_provider.h"
#include "features/enquiry_rodo/data/enquiry_rodo_readers.h"
#include "features/enquiry_rodo/domain/photo_upload_name.h"
#include "features/enquiry_rodo/domain/unreadable_photo_exception.h"

#include <QFile>

namespace tavrik {

namespace {

// Uses the same name the upload would, so the message and the server agree on what the file is
// called.
UnreadablePhotoException unreadable(const PickedPhoto &photo, const AppLocalizations &l10n)
{
    const QString name = photoUploadName(photo.path);
    return UnreadablePhotoException(name, l10n.enquiryRodoPhotoUnreadable(name));
}

void requireReadable(const QList<PickedPhoto> &photos, const AppLocalizations &l10n)
{
    for (const PickedPhoto &photo : photos) {
        // Opened only as a test; the file closes at the end of each round, so a long list does not
        // hold many handles.
        QFile file(photo.path);
        if (!file.open(QIODevice::ReadOnly))
            throw unreadable(photo, l10n);
    }
}

QByteArray readWhole(const PickedPhoto &photo, const AppLocalizations &l10n)
{
    QFile file(photo.path);
    // Checked again because the file may have been removed or locked while earlier photos were
    // uploading.
    if (!file.open(QIODevice::ReadOnly))
        throw unreadable(photo, l10n);
    QByteArray bytes = file.readAll();
    // readAll() cannot report a failure itself and may return part of the data, so the error state
    // decides. An empty file passes.
    if (file.error() != QFileDevice::NoError)
        throw unreadable(photo, l10n);
    return bytes;
}

} // namespace

MeasurementPhotoRepository::MeasurementPhotoRepository(
    FrappeClient client, std::shared_ptr<const AppLocalizations> localizations)
    : m_client(std::move(client))
    , m_localizations(std::move(localizations))
{
}

QCoro::Task<QStringList> MeasurementPhotoRepository::attach(QString enquiry,
                                                            QList<PickedPhoto> photos,
                                                            AcceptedCallback onAccepted) const
{
    // Copies: the loop resumes after each upload, when this object may be gone.
    const FrappeClient client = m_client;
    const std::shared_ptr<const AppLocalizations> l10n = m_localizations;
    requireReadable(photos, *l10n);

    const MethodParams fields{{QStringLiteral("enquiry"), enquiry}};
    QStringList storedNames;
    for (const PickedPhoto &photo : photos) {
        QByteArray bytes = readWhole(photo, *l10n);
        const QJsonObject reply = co_await client.uploadFile(attachPath, std::move(bytes),
                                                             photoUploadName(photo.path), fields);
        const std::optional<QString> storedName = readStoredPhotoName(reply);
        // The list can be shorter than the accepted photos: if the second of three replies has no
        // `message` object, two names are returned but the callback still runs three times.
        if (storedName)
            storedNames.append(*storedName);
        if (onAccepted)
            onAccepted(AcceptedPhoto{photo, storedName});
    }
    co_return storedNames;
}

Provider<MeasurementPhotoRepository>
    measurementPhotoRepositoryProvider("measurementPhotoRepository", [](Ref &ref) {
        return MeasurementPhotoRepository(ref.watch(frappeClientProvider),
                                          ref.watch(appLocalizationsProvider));
    });

} // namespace tavrik
