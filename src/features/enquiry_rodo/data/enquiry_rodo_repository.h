#pragma once

#include "core/api/frappe_client.h"
#include "core/api/http_client.h"
#include "core/state/provider.h"
#include "features/enquiry_rodo/domain/capture_summary.h"
#include "features/enquiry_rodo/domain/convert_capture_request.h"
#include "features/enquiry_rodo/domain/convert_result.h"
#include "features/enquiry_rodo/domain/measurement_record_request.h"
#include "features/enquiry_rodo/domain/measurement_result.h"
#include "features/enquiry_rodo/domain/order_accept_result.h"
#include "features/enquiry_rodo/domain/proposal_item.h"
#include "features/enquiry_rodo/domain/proposal_result.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace tavrik {

// The server documents of the road from a capture to a sales order, and its four step actions.
// Reads and three of the writes go through the server client; the conversion is posted on the
// session's HTTP client itself, because its refusal (HTTP 409) lists candidate customers.
class EnquiryRodoRepository
{
public:
    static inline const QString convertPath =
        QStringLiteral("/api/method/tavrik_manufacturing.api.enquiry.convert");
    static inline const QString recordPath =
        QStringLiteral("tavrik_manufacturing.api.measurement.record");
    static inline const QString draftPath =
        QStringLiteral("tavrik_manufacturing.api.proposal.draft");
    static inline const QString acceptPath =
        QStringLiteral("tavrik_manufacturing.api.acceptance.accept");
    static constexpr int proposalValidDays = 14;

    EnquiryRodoRepository(FrappeClient client, std::shared_ptr<HttpClient> http);

    // The 20 newest captures, in the server's order.
    QCoro::Task<QList<CaptureSummary>> fetchRecentCaptures() const;
    QCoro::Task<CaptureSummary> fetchCapture(QString name) const;
    // The "Opportunity" document as it came.
    QCoro::Task<QJsonObject> fetchEnquiry(QString name) const;
    // The measurement among the 20 newest "Info" comments of the enquiry, if any.
    QCoro::Task<std::optional<MeasurementResult>> fetchMeasurementForEnquiry(QString enquiry) const;
    // The newest quotation of the enquiry, if any.
    QCoro::Task<std::optional<ProposalResult>> fetchQuotationForEnquiry(QString enquiry) const;
    // The sales order holding the quotation in one of its rows, if any.
    QCoro::Task<std::optional<OrderAcceptResult>> fetchOrderForQuotation(QString quotation) const;

    // Raises AmbiguousCustomerException when the server wants a customer chosen; every other
    // refusal is a FrappeException kind.
    QCoro::Task<ConvertResult> convertCapture(ConvertCaptureRequest request) const;
    // Sends no photo names: each upload named the enquiry already.
    QCoro::Task<MeasurementResult> recordMeasurement(MeasurementRecordRequest request) const;
    QCoro::Task<ProposalResult> draftProposal(QString enquiry, QList<ProposalItem> items) const;
    QCoro::Task<OrderAcceptResult> acceptQuotation(QString deliverOn, QString quotation) const;

    friend bool operator==(const EnquiryRodoRepository &, const EnquiryRodoRepository &) = default;

private:
    FrappeClient m_client;
    std::shared_ptr<HttpClient> m_http;
};

// Over the session's server client and HTTP client: a change of session re-binds it.
extern Provider<EnquiryRodoRepository> enquiryRodoRepositoryProvider;

} // namespace tavrik
