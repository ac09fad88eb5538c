#pragma once

#include "features/enquiry_rodo/domain/customer_candidate.h"
#include "features/enquiry_rodo/domain/picked_photo.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavrik {

// What the user typed and chose in the four sections of one capture. It lives while that
// capture is chosen, so a reload of the pipeline shows the sections again with it. Whether a
// step's write runs is not part of it: that belongs to the capture for as long as the screen
// lives (EnquiryRodoScreen::isWriting).
struct EnquiryRodoFormState
{
    // Enquiry.
    QString customerName;
    std::optional<QString> measurer;
    std::optional<QList<CustomerCandidate>> candidates; // the last ambiguity's
    std::optional<QString> enquiryError;
    // Measurement.
    QString dimensions, notes, address, city;
    QList<PickedPhoto> photos;
    QStringList acceptedPhotoNames; // stored names of photos the server already took
    QList<PickedPhoto> acceptedPhotos;
    std::optional<QString> measurementError, photoError;
    // Proposal.
    QString itemName, description, quantity = QStringLiteral("1"), unitPrice;
    std::optional<QString> proposalError;
    // Order.
    std::optional<QDate> deliveryDate;
    std::optional<QString> orderError;
};

} // namespace tavrik
