#pragma once

#include "features/enquiry_rodo/domain/customer_candidate.h"
#include "features/enquiry_rodo/presentation/enquiry_rodo_section.h"

#include <QList>

#include <optional>

namespace tavrik {

struct TeamMember;

// Step 1: the customer's words, and the enquiry made of them for a customer (one of several
// that match when the name is ambiguous, or a new one) with an optional measurer.
class EnquiryRodoEnquirySection : public EnquiryRodoSection
{
public:
    explicit EnquiryRodoEnquirySection(EnquiryRodoSectionHost &host);

    QString shapeKey() const override;
    QWidget *build(std::function<void()> &refresh) override;

private:
    QWidget *ambiguityCard(const QList<CustomerCandidate> &candidates);
    QWidget *measurerPicker(const QList<TeamMember> &offered);
    void convert(std::optional<QString> customer, std::optional<QString> newName);
};

} // namespace tavrik
