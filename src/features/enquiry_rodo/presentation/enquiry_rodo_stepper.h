#pragma once

#include "core/design/cards/app_card.h"
#include "features/enquiry_rodo/domain/enquiry_rodo_step.h"

namespace tavrik {

class AppLocalizations;

// How far the capture shown has come: a badge per step (done, current, later) over its name,
// with thin lines between them, on a card.
class EnquiryRodoStepper : public AppCard
{
public:
    EnquiryRodoStepper(const AppLocalizations &l10n, EnquiryRodoStep current);
};

} // namespace tavrik
