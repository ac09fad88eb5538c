#pragma once

#include <array>

namespace tavrik {

// The road from a customer's request to a sales order, in this order.
enum class EnquiryRodoStep { Enquiry, Measurement, Proposal, Order };

inline constexpr std::array<EnquiryRodoStep, 4> enquiryRodoSteps{
    EnquiryRodoStep::Enquiry, EnquiryRodoStep::Measurement, EnquiryRodoStep::Proposal,
    EnquiryRodoStep::Order};

// The number the user sees: 1 to 4.
constexpr int stepNumber(EnquiryRodoStep step)
{
    return static_cast<int>(step) + 1;
}

} // namespace tavrik
