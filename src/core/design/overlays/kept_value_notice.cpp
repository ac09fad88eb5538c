#include "core/design/overlays/kept_value_notice.h"

#include "core/design/overlays/app_feedback.h"

#include <QWidget>

namespace tavrik {

void KeptValueNotice::tell(QWidget *shownIn, std::exception_ptr error)
{
    // A view drawn again with the same failed state has told it already.
    if (error == m_told)
        return;
    m_told = error;
    if (shownIn && shownIn->isVisible())
        AppFeedback::showFailure(shownIn, error);
}

} // namespace tavrik
