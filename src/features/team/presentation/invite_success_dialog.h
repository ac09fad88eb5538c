#pragma once

#include "core/design/overlays/modal_panel.h"
#include "features/team/domain/team_command_results.h"

namespace tavrik {

class AppLocalizations;

// The result of an invitation: who was added with which position, the server's next step when
// it gave one, and a warning when no password is set. Shows no password, link or code.
class InviteSuccessDialog : public ModalPanel
{
    Q_OBJECT
public:
    InviteSuccessDialog(const TeamInviteResult &result, const AppLocalizations &l10n,
                        QWidget *parent);

protected:
    void resizeEvent(QResizeEvent *event) override;
};

} // namespace tavrik
