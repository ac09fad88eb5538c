#include "features/enquiry_rodo/domain/enquiry_rodo_pipeline_data.h"

namespace tavrik {

EnquiryRodoStep EnquiryRodoPipelineData::stepFor(bool enquiryCreated, bool hasMeasurement,
                                                 bool hasProposal, bool hasOrder)
{
    // A proposal can be drafted without a measurement: it moves the road on by itself.
    if (hasOrder || hasProposal)
        return EnquiryRodoStep::Order;
    if (hasMeasurement)
        return EnquiryRodoStep::Proposal;
    if (enquiryCreated)
        return EnquiryRodoStep::Measurement;
    return EnquiryRodoStep::Enquiry;
}

} // namespace tavrik
