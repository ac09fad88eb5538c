#pragma once

#include "core/state/container.h"
#include "core/state/provider.h"
#include "features/enquiry_rodo/data/measurement_photo_repository.h"
#include "features/enquiry_rodo/domain/convert_capture_request.h"
#include "features/enquiry_rodo/domain/convert_result.h"
#include "features/enquiry_rodo/domain/measurement_record_request.h"
#include "features/enquiry_rodo/domain/measurement_result.h"
#include "features/enquiry_rodo/domain/order_accept_result.h"
#include "features/enquiry_rodo/domain/picked_photo.h"
#include "features/enquiry_rodo/domain/proposal_item.h"
#include "features/enquiry_rodo/domain/proposal_result.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>

namespace tavrik {

// The four step actions of the enquiry pipeline. Each takes the repositories of the moment it
// is called; whatever its server call answered, it reads the capture's pipeline (and, for a
// conversion, the capture list) again and ends only once that read has landed. A failure then
// reaches the caller unchanged.
class EnquiryRodoActionsController
{
public:
    explicit EnquiryRodoActionsController(Container *container);

    QCoro::Task<ConvertResult> convert(ConvertCaptureRequest request) const;

    // Uploads `photos` first, one after the other in their order, and records the measurement
    // only once every one was accepted. `record.photoFileNames` are the stored names of photos
    // an earlier attempt got accepted; the result lists them before the new ones.
    // `onPhotoAccepted` hears of each accepted photo as soon as the server took it, also when a
    // later one fails: a retry then passes only the photos not yet accepted, so none is
    // attached twice.
    QCoro::Task<MeasurementResult>
    recordMeasurement(QString captureName, MeasurementRecordRequest record,
                      QList<PickedPhoto> photos,
                      MeasurementPhotoRepository::AcceptedCallback onPhotoAccepted = {}) const;

    QCoro::Task<ProposalResult> draftProposal(QString captureName, QString enquiry,
                                              QList<ProposalItem> items) const;

    // `deliverOn` is the date as "yyyy-MM-dd".
    QCoro::Task<OrderAcceptResult> acceptOrder(QString captureName, QString deliverOn,
                                               QString quotation) const;

    friend bool operator==(const EnquiryRodoActionsController &,
                           const EnquiryRodoActionsController &) = default;

private:
    QPointer<Container> m_container;
};

extern Provider<EnquiryRodoActionsController> enquiryRodoActionsProvider;

} // namespace tavrik
