/*
 * Sends the four writes of the enquiry pipeline and ties each to a fresh read of what it may have
 * changed. A public method checks the container, reads the repositories, starts a write coroutine
 * and wraps it in thenReread(). The methods themselves are plain functions returning that task, so
 * the controller is not needed once they have returned.
 */
#include "features/enquiry_rodo/application/enquiry_rodo_actions_controller.h"

#include "core/state/settle.h"
#include "features/enquiry_rodo/application/enquiry_rodo_providers.h"
#include "features/enquiry_rodo/data/enquiry_rodo_repository.h"

namespace tavrik {

// The actions run as free coroutines over copies of everything they use: a controller is a
// value that its caller may drop while an action is on its way.
namespace {

// Turns a container that is gone into an exception. The public methods call it before any task
// exists, so ProviderDisposed is thrown at the call itself and not when the task is awaited.
Container &live(const QPointer<Container> &container)
{
    if (!container)
        throw ProviderDisposed("the enquiry pipeline's actions outlived their container");
    return *container;
}

// Whatever the server answered (a write whose connection broke may have been carried out), the
// capture's pipeline (and, for a new enquiry, the recent captures) is read again, and the action
// ends once that read has landed: the control that sent it takes no second press before the
// pipeline shows what the server holds.
template<typename T>
QCoro::Task<T> thenReread(QCoro::Task<T> write, QPointer<Container> container, QString captureName,
                          bool withCaptures = false)
{
    // Both reads hang on the same write, so a conversion is not finished until the capture list is
    // up to date too.
    if (withCaptures)
        return rereadAfter(container, std::move(write), enquiryPipelineProvider(captureName),
                           recentCapturesProvider);
    return rereadAfter(container, std::move(write), enquiryPipelineProvider(captureName));
}

QCoro::Task<ConvertResult> convertCapture(EnquiryRodoRepository repository,
                                          ConvertCaptureRequest request)
{
    // The repository and the request are parameters of this coroutine and stay in its frame until
    // the await is over. Returning the repository's task directly would let them go while it is
    // still running.
    QCoro::Task<ConvertResult> converting = repository.convertCapture(request);
    co_return co_await std::move(converting);
}

QCoro::Task<MeasurementResult>
recordWithPhotos(EnquiryRodoRepository repository, MeasurementPhotoRepository photoRepository,
                 MeasurementRecordRequest record, QList<PickedPhoto> photos,
                 MeasurementPhotoRepository::AcceptedCallback onPhotoAccepted)
{
    // Without new photos the upload is skipped and the record goes out with the file names it
    // already has. If the upload throws, the lines below are not reached and no measurement is
    // recorded.
    if (!photos.isEmpty()) {
        QCoro::Task<QStringList> attaching =
            photoRepository.attach(record.enquiry, std::move(photos), std::move(onPhotoAccepted));
        // Appended, not assigned: with "a" from an earlier attempt and "b" and "c" accepted now,
        // the record lists a, b, c.
        record.photoFileNames += co_await std::move(attaching);
    }
    // The record is moved only here, since the upload above still needed its enquiry and its file
    // names.
    QCoro::Task<MeasurementResult> recording = repository.recordMeasurement(std::move(record));
    co_return co_await std::move(recording);
}

QCoro::Task<ProposalResult> draft(EnquiryRodoRepository repository, QString enquiry,
                                  QList<ProposalItem> items)
{
    QCoro::Task<ProposalResult> drafting =
        repository.draftProposal(std::move(enquiry), std::move(items));
    co_return co_await std::move(drafting);
}

// The date comes before the quotation, as in acceptQuotation(). Both are strings, so swapped
// arguments would still compile.
QCoro::Task<OrderAcceptResult> accept(EnquiryRodoRepository repository, QString deliverOn,
                                      QString quotation)
{
    QCoro::Task<OrderAcceptResult> accepting =
        repository.acceptQuotation(std::move(deliverOn), std::move(quotation));
    co_return co_await std::move(accepting);
}

} // namespace

// The QPointer does not own the container; it becomes null when the container is destroyed, which
// live() checks.
EnquiryRodoActionsController::EnquiryRodoActionsController(Container *container)
    : m_container(container)
{
}

QCoro::Task<ConvertResult>
EnquiryRodoActionsController::convert(ConvertCaptureRequest request) const
{
    // Copied before the request is moved away below, because the reread needs the name as its key.
    const QString capture = request.captureName;
    QCoro::Task<ConvertResult> write =
        convertCapture(live(m_container).read(enquiryRodoRepositoryProvider), std::move(request));
    return thenReread(std::move(write), m_container, capture, true);
}

QCoro::Task<MeasurementResult> EnquiryRodoActionsController::recordMeasurement(
    QString captureName, MeasurementRecordRequest record, QList<PickedPhoto> photos,
    MeasurementPhotoRepository::AcceptedCallback onPhotoAccepted) const
{
    // The reference serves only the two reads made before this method returns. The longer-lived
    // task is given the QPointer instead.
    Container &container = live(m_container);
    QCoro::Task<MeasurementResult> write =
        recordWithPhotos(container.read(enquiryRodoRepositoryProvider),
                         container.read(measurementPhotoRepositoryProvider), std::move(record),
                         std::move(photos), std::move(onPhotoAccepted));
    return thenReread(std::move(write), m_container, std::move(captureName));
}

QCoro::Task<ProposalResult>
EnquiryRodoActionsController::draftProposal(QString captureName, QString enquiry,
                                            QList<ProposalItem> items) const
{
    // The capture name plays no part in the write; it only selects the pipeline to read again.
    QCoro::Task<ProposalResult> write = draft(live(m_container).read(enquiryRodoRepositoryProvider),
                                              std::move(enquiry), std::move(items));
    return thenReread(std::move(write), m_container, std::move(captureName));
}

QCoro::Task<OrderAcceptResult> EnquiryRodoActionsController::acceptOrder(QString captureName,
                                                                         QString deliverOn,
                                                                         QString quotation) const
{
    QCoro::Task<OrderAcceptResult> write =
        accept(live(m_container).read(enquiryRodoRepositoryProvider), std::move(deliverOn),
               std::move(quotation));
    return thenReread(std::move(write), m_container, std::move(captureName));
}

// The controller holds nothing but the pointer to its container, so copies of it are cheap and
// compare equal for the same container.
Provider<EnquiryRodoActionsController> enquiryRodoActionsProvider(
    "enquiryRodoActions", [](Ref &ref) { return EnquiryRodoActionsController(&ref.container()); });

} // namespace tavrik
