/*
 * Shared plumbing for the step sections: it words a write's failure into the form the write was
 * started on, asks the host to show that form again, and builds the active card.
 */
#include "features/enquiry_rodo/presentation/enquiry_rodo_section.h"

#include "features/enquiry_rodo/presentation/enquiry_rodo_parts.h"

namespace tavrik {

EnquiryRodoSection::EnquiryRodoSection(EnquiryRodoStep step, EnquiryRodoSectionHost &host)
    : m_step(step)
    , m_host(host)
{
}

EnquiryRodoSection::Settle
EnquiryRodoSection::failureInto(std::optional<QString> EnquiryRodoFormState::*message)
{
    return [message](EnquiryRodoFormState &form, std::exception_ptr failure) {
        if (failure)
            form.*message = enquiryRodo::failureMessage(failure);
    };
}

void EnquiryRodoSection::showAgainIfShown(const std::shared_ptr<EnquiryRodoFormState> &form)
{
    // Forms are compared by pointer: if another capture was chosen during the write, the outcome
    // stays in its own form and the page is left alone.
    if (m_host.form() == form)
        m_host.formChanged();
}

QWidget *EnquiryRodoSection::activeCard(const QString &title, QWidget *trailing, QWidget *chip,
                                        QWidget *content) const
{
    return enquiryRodo::activeSection(m_step, title, trailing, chip, content, m_host.entering());
}

} // namespace tavrik
