#pragma once

#include "features/enquiry_rodo/domain/capture_summary.h"
#include "features/enquiry_rodo/domain/enquiry_rodo_step.h"
#include "features/enquiry_rodo/domain/measurement_result.h"
#include "features/enquiry_rodo/domain/order_accept_result.h"
#include "features/enquiry_rodo/domain/proposal_result.h"

#include <QString>

#include <exception>
#include <optional>

namespace tavrik {

// How far one capture has come on the road to a sales order, as read from the server's
// documents.
struct EnquiryRodoPipelineData
{
    CaptureSummary capture;
    EnquiryRodoStep step = EnquiryRodoStep::Enquiry; // the step to be done next
    QString customer;
    std::optional<QString> enquiry;
    std::optional<MeasurementResult> measurement;
    std::optional<ProposalResult> proposal;
    std::optional<OrderAcceptResult> order;
    // The link of the chain whose read failed, with its failure. From that link on the
    // documents are unknown rather than absent: the step can then be earlier than the
    // server's, and acting on it could draft a second proposal or accept one twice.
    std::optional<EnquiryRodoStep> unreadFrom;
    std::exception_ptr readFailure;

    bool isEnquiryCreated() const { return enquiry && !enquiry->isEmpty(); }
    bool isComplete() const { return !unreadFrom; }

    // The step rule: the order once a proposal (or an order) exists, the proposal once a
    // measurement exists, the measurement once there is an enquiry, else the enquiry.
    static EnquiryRodoStep stepFor(bool enquiryCreated, bool hasMeasurement, bool hasProposal,
                                   bool hasOrder);

    friend bool operator==(const EnquiryRodoPipelineData &,
                           const EnquiryRodoPipelineData &) = default;
};

} // namespace tavrik
