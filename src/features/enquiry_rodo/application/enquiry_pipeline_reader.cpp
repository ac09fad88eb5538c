/*
 * Follows a capture down its chain of documents and derives the step reached from the links found.
 * Only the requests after the capture's own are guarded, so their failures end up in the data
 * instead of leaving the coroutine.
 */
#include "features/enquiry_rodo/application/enquiry_pipeline_reader.h"

#include "features/enquiry_rodo/data/enquiry_rodo_readers.h"

namespace tavrik {

QCoro::Task<EnquiryRodoPipelineData> readEnquiryPipeline(EnquiryRodoRepository repository,
                                                         QString captureName)
{
    EnquiryRodoPipelineData data;
    data.capture = co_await repository.fetchCapture(std::move(captureName));
    // A provisional customer, kept if no enquiry exists or its read fails.
    data.customer = data.capture.customerHint.value_or(QString());
    data.enquiry = data.capture.enquiry;

    if (data.isEnquiryCreated()) {
        const QString enquiry = *data.enquiry;
        // Moved on before each request, so the handler knows which one threw: if the quotation
        // read fails, unreadFrom is Proposal and the measurement is kept.
        EnquiryRodoStep link = EnquiryRodoStep::Enquiry;
        try {
            const QJsonObject document = co_await repository.fetchEnquiry(enquiry);
            data.customer = readEnquiryCustomer(document, data.capture.customerHint);
            link = EnquiryRodoStep::Measurement;
            data.measurement = co_await repository.fetchMeasurementForEnquiry(enquiry);
            link = EnquiryRodoStep::Proposal;
            data.proposal = co_await repository.fetchQuotationForEnquiry(enquiry);
            if (data.proposal) {
                link = EnquiryRodoStep::Order;
                data.order = co_await repository.fetchOrderForQuotation(data.proposal->quotation);
            }
        } catch (...) {
            data.unreadFrom = link;
            data.readFailure = std::current_exception();
        }
    }

    // After a failure, unread links count as absent here.
    data.step =
        EnquiryRodoPipelineData::stepFor(data.isEnquiryCreated(), data.measurement.has_value(),
                                         data.proposal.has_value(), data.order.has_value());
    co_return data;
}

} // namespace tavrik
