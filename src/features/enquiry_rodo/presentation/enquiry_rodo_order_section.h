#pragma once

#include "features/enquiry_rodo/presentation/enquiry_rodo_section.h"

#include <QPointer>

namespace tavrik {

class DatePickerPanel;

// Step 4: the proposal accepted as a sales order with a delivery date.
class EnquiryRodoOrderSection : public EnquiryRodoSection
{
public:
    explicit EnquiryRodoOrderSection(EnquiryRodoSectionHost &host);

    QString shapeKey() const override;
    QWidget *build(std::function<void()> &refresh) override;

private:
    void chooseDate();
    void acceptOrder();

    QPointer<DatePickerPanel> m_datePanel;
};

} // namespace tavrik
