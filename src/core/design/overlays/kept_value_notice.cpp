#include "core/design/overlays/kept_value_notice.h"

#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/message_bar.h"

#include <QWidget>

namespace tavrik {

namespace {

// Marks the message bar that tells a failed reading of a value kept on screen.
constexpr char tellsKeptFailure[] = "tellsKeptFailure";

} // namespace

void KeptValueNotice::tell(QWidget *shownIn, std::exception_ptr error)
{
    // A view drawn again with the same failed state has told it already.
    if (error == m_told)
        return;
    m_told = error;
    if (!shownIn || !shownIn->isVisible())
        return;
    // One refresh that fails in every section of a page is told once: while the message bar
    // tells such a failure, the others of the same moment are not told over it.
    if (MessageBar *shown = AppFeedback::current(shownIn);
        shown && shown->property(tellsKeptFailure).toBool())
        return;
    AppFeedback::showFailure(shownIn, error);
    if (MessageBar *told = AppFeedback::current(shownIn))
        told->setProperty(tellsKeptFailure, true);
}

} // namespace tavrik
