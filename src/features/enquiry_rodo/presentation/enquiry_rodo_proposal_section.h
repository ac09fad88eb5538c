#pragma once

#include "features/enquiry_rodo/presentation/enquiry_rodo_section.h"

namespace tavrik {

// Step 3: the proposal drafted for the enquiry, of one item with its quantity and unit price.
class EnquiryRodoProposalSection : public EnquiryRodoSection
{
public:
    explicit EnquiryRodoProposalSection(EnquiryRodoSectionHost &host);

    QString shapeKey() const override;
    QWidget *build(std::function<void()> &refresh) override;

private:
    void draftProposal();
};

} // namespace tavrik
