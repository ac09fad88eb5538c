/*
 * Creates the team dialogs on the heap and passes each through present, which opens it and ties
 * its life to its closing. Revoking and restoring access share AccessDialog and differ only in the
 * Change value.
 */
#include "features/team/presentation/team_dialogs.h"

#include "core/settings/app_localizations_provider.h"
#include "features/team/presentation/access_dialog.h"
#include "features/team/presentation/change_position_dialog.h"
#include "features/team/presentation/invite_employee_dialog.h"
#include "features/team/presentation/invite_success_dialog.h"

namespace tavrik {

namespace {

// The returned pointer is good only until the dialog closes and is deleted, so a caller that keeps
// it longer should hold a QPointer. The template hands back the type it was given, without a cast.
template<typename Dialog> Dialog *present(Dialog *dialog)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

} // namespace

RequestDialog *openInviteEmployeeDialog(Container &container, QWidget *parent)
{
    return present(new InviteEmployeeDialog(container, parent));
}

InviteSuccessDialog *openInviteSuccessDialog(Container &container, QWidget *parent,
                                             const TeamInviteResult &result)
{
    // This dialog takes its texts directly, not the container, so they are looked up here.
    const auto l10n = container.read(appLocalizationsProvider);
    return present(new InviteSuccessDialog(result, *l10n, parent));
}

RequestDialog *openChangePositionDialog(Container &container, QWidget *parent,
                                        const TeamMember &member)
{
    return present(new ChangePositionDialog(container, parent, member));
}

RequestDialog *openDeactivateDialog(Container &container, QWidget *parent, const TeamMember &member)
{
    return present(new AccessDialog(container, parent, member, AccessDialog::Change::revoke));
}

RequestDialog *openReactivateDialog(Container &container, QWidget *parent, const TeamMember &member)
{
    return present(new AccessDialog(container, parent, member, AccessDialog::Change::restore));
}

// The result is empty when both names are.
QString memberNameOf(const TeamMember &member)
{
    return member.displayName.isEmpty() ? member.firstName : member.displayName;
}

} // namespace tavrik
