#pragma once

#include "features/enquiry_rodo/presentation/enquiry_rodo_tinted_box.h"

#include <functional>

namespace tavrik {

class AppLocalizations;

// Above the sections when some of the capture's documents could not be read: the failure, and
// a button that reads the pipeline again.
class EnquiryRodoUnreadNotice : public EnquiryRodoTintedBox
{
public:
    EnquiryRodoUnreadNotice(const AppLocalizations &l10n, const QString &message,
                            std::function<void()> retry);
};

} // namespace tavrik
