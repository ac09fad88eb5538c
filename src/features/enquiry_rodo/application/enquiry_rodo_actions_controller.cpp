#include "features/enquiry_rodo/application/enquiry_rodo_actions_controller.h"

#include "features/enquiry_rodo/application/enquiry_rodo_providers.h"
#include "features/enquiry_rodo/data/enquiry_rodo_repository.h"

namespace tavrik {

// The actions run as free coroutines over copies of everything they use: a controller is a
// value that its caller may drop while an action is on its way.
namespace {

Container &live(const QPointer<Container> &container)
{
    if (!container)
        throw ProviderDisposed("the enquiry pipeline's actions outlived their container");
    return *container;
}

void invalidatePipeline(const QPointer<Container> &container, const QString &captureName)
{
    if (container)
        container->invalidate(enquiryPipelineProvider(captureName));
}

QCoro::Task<ConvertResult> convertCapture(QPointer<Container> container,
                                          ConvertCaptureRequest request)
{
    const EnquiryRodoRepository repository = live(container).read(enquiryRodoRepositoryProvider);
    const ConvertResult result = co_await repository.convertCapture(request);
    invalidatePipeline(container, request.captureName);
    if (container)
        container->invalidate(recentCapturesProvider);
    co_return result;
}

QCoro::Task<MeasurementResult>
recordWithPhotos(QPointer<Container> container, QString captureName,
                 MeasurementRecordRequest record, QList<PickedPhoto> photos,
                 MeasurementPhotoRepository::AcceptedCallback onPhotoAccepted)
{
    const EnquiryRodoRepository repository = live(container).read(enquiryRodoRepositoryProvider);
    const MeasurementPhotoRepository photoRepository =
        live(container).read(measurementPhotoRepositoryProvider);
    if (!photos.isEmpty()) {
        record.photoFileNames += co_await photoRepository.attach(record.enquiry, std::move(photos),
                                                                 std::move(onPhotoAccepted));
    }
    const MeasurementResult result = co_await repository.recordMeasurement(std::move(record));
    invalidatePipeline(container, captureName);
    co_return result;
}

QCoro::Task<ProposalResult> draft(QPointer<Container> container, QString captureName,
                                  QString enquiry, QList<ProposalItem> items)
{
    const EnquiryRodoRepository repository = live(container).read(enquiryRodoRepositoryProvider);
    const ProposalResult result =
        co_await repository.draftProposal(std::move(enquiry), std::move(items));
    invalidatePipeline(container, captureName);
    co_return result;
}

QCoro::Task<OrderAcceptResult> accept(QPointer<Container> container, QString captureName,
                                      QString deliverOn, QString quotation)
{
    const EnquiryRodoRepository repository = live(container).read(enquiryRodoRepositoryProvider);
    const OrderAcceptResult result =
        co_await repository.acceptQuotation(std::move(deliverOn), std::move(quotation));
    invalidatePipeline(container, captureName);
    co_return result;
}

} // namespace

EnquiryRodoActionsController::EnquiryRodoActionsController(Container *container)
    : m_container(container)
{
}

QCoro::Task<ConvertResult>
EnquiryRodoActionsController::convert(ConvertCaptureRequest request) const
{
    return convertCapture(m_container, std::move(request));
}

QCoro::Task<MeasurementResult> EnquiryRodoActionsController::recordMeasurement(
    QString captureName, MeasurementRecordRequest record, QList<PickedPhoto> photos,
    MeasurementPhotoRepository::AcceptedCallback onPhotoAccepted) const
{
    return recordWithPhotos(m_container, std::move(captureName), std::move(record),
                            std::move(photos), std::move(onPhotoAccepted));
}

QCoro::Task<ProposalResult>
EnquiryRodoActionsController::draftProposal(QString captureName, QString enquiry,
                                            QList<ProposalItem> items) const
{
    return draft(m_container, std::move(captureName), std::move(enquiry), std::move(items));
}

QCoro::Task<OrderAcceptResult> EnquiryRodoActionsController::acceptOrder(QString captureName,
                                                                         QString deliverOn,
                                                                         QString quotation) const
{
    return accept(m_container, std::move(captureName), std::move(deliverOn), std::move(quotation));
}

Provider<EnquiryRodoActionsController> enquiryRodoActionsProvider(
    "enquiryRodoActions", [](Ref &ref) { return EnquiryRodoActionsController(&ref.container()); });

} // namespace tavrik
