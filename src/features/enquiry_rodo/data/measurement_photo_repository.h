#pragma once

#include "core/api/frappe_client.h"
#include "core/state/provider.h"
#include "features/enquiry_rodo/domain/picked_photo.h"
#include "l10n/app_localizations.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>

#include <functional>
#include <memory>

namespace tavrik {

// Uploads the photos of a measurement to the enquiry, one after the other.
class MeasurementPhotoRepository
{
public:
    static inline const QString attachPath =
        QStringLiteral("tavrik_manufacturing.api.measurement.attach_photo");

    // Called once for each photo the server accepted, as soon as it did.
    using AcceptedCallback = std::function<void(const AcceptedPhoto &)>;

    MeasurementPhotoRepository(FrappeClient client,
                               std::shared_ptr<const AppLocalizations> localizations);

    // The stored names, one per accepted photo whose reply named one, in the photos' order.
    // The server cannot take an accepted photo back, so nothing is sent unless every file opens
    // (else UnreadablePhotoException); each file is read whole only just before its own upload
    // and let go after it. The first failure ends the upload: the photos reported through
    // `onAccepted` before it stay on the server, and a retry needs to send only the rest.
    QCoro::Task<QStringList> attach(QString enquiry, QList<PickedPhoto> photos,
                                    AcceptedCallback onAccepted = {}) const;

    friend bool operator==(const MeasurementPhotoRepository &,
                           const MeasurementPhotoRepository &) = default;

private:
    FrappeClient m_client;
    std::shared_ptr<const AppLocalizations> m_localizations;
};

// Over the session's server client; its texts in the interface language.
extern Provider<MeasurementPhotoRepository> measurementPhotoRepositoryProvider;

} // namespace tavrik
