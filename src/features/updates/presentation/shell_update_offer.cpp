#include "features/updates/presentation/shell_update_offer.h"

#include "core/updates/update_controller.h"
#include "features/updates/presentation/update_confirmation_dialog.h"

#include <QTimer>
#include <QWidget>

namespace tavrik {

ShellUpdateOffer::ShellUpdateOffer(Container &container, QWidget *shell)
    : QObject(shell)
    , m_container(container)
    , m_shell(shell)
    // The first read of the controller in ordinary use: creating it starts the first check.
    , m_subscription(container.listen(updateControllerProvider, [this](const UpdateState &) {
        if (m_firstFrameShown)
            offerIfWaiting();
    }))
{
}

void ShellUpdateOffer::firstFrameShown()
{
    m_firstFrameShown = true;
    offerIfWaiting();
}

void ShellUpdateOffer::offerIfWaiting()
{
    const UpdateState state = m_container.read(updateControllerProvider);
    if (m_dialogShown || !state.available || state.dismissed)
        return;
    m_dialogShown = true;
    // Never in the middle of a state change: after the current frame.
    QTimer::singleShot(0, this, [this] {
        if (m_shell)
            showUpdateConfirmationDialog(m_container, m_shell);
    });
}

} // namespace tavrik
