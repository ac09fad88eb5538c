/*
 * Builds a confirmation for one of two opposite changes and, once confirmed, sends it through the
 * repository, rereads the staff list and then either closes with a report or shows the failure.
 * The sending runs as a coroutine that may outlive the dialog, so it works on copies and guarded
 * pointers and checks them after it has been suspended.
 */
#include "features/team/presentation/access_dialog.h"

#include "core/api/frappe_exception.h"
#include "core/design/controls/text_block.h"
#include "core/settings/app_localizations_provider.h"
#include "features/team/application/team_providers.h"
#include "features/team/data/team_repository.h"
#include "features/team/presentation/team_dialogs.h"
#include "l10n/whole_figure.h"

#include <QPointer>
#include <QVBoxLayout>

namespace tavrik {

namespace {

constexpr int accessMaxWidth = 480;

// Sends the change and returns the report to show.
QCoro::Task<QString> send(std::shared_ptr<const TeamRepository> repository,
                          AccessDialog::Change change, QString email,
                          std::shared_ptr<const AppLocalizations> l10n)
{
    // The parameters are taken by value, so they live in the coroutine's frame while it is
    // suspended; references could dangle by then.
    if (change == AccessDialog::Change::revoke) {
        auto revoking = repository->deactivate(email);
        const DeactivateResult result = co_await std::move(revoking);
        co_return l10n->teamAccessRevokedReport(figureText(result.sessionsClosed));
    }
    // Restoring is awaited only for its success or failure: its report needs no figure from the
    // reply.
    auto restoring = repository->reactivate(email);
    co_await std::move(restoring);
    co_return l10n->teamAccessRestored();
}

} // namespace

AccessDialog::AccessDialog(Container &container, QWidget *parent, TeamMember member, Change change)
    : RequestDialog(parent, accessMaxWidth)
    , m_container(container)
    , m_l10n(container.read(appLocalizationsProvider))
    , m_member(std::move(member))
    , m_change(change)
{
    const bool revoke = change == Change::revoke;
    setObjectName(revoke ? QStringLiteral("revokeAccessDialog")
                         : QStringLiteral("restoreAccessDialog"));
    const AppLocalizations &l10n = *m_l10n;
    // Read from m_member, because the parameter has already been moved from.
    const QString name = memberNameOf(m_member);
    column()->addWidget(titleRow(
        std::nullopt, revoke ? l10n.teamRevokeTitle() : l10n.teamRestoreTitle(), std::nullopt));
    column()->addWidget(makeErrorBox(std::nullopt));
    auto *message =
        new TextBlock(revoke ? l10n.teamRevokeMessage(name) : l10n.teamRestoreMessage(name),
                      TextRole::bodyMedium);
    message->setObjectName(QStringLiteral("accessMessage"));
    message->setColorRole(TextColor::onSurfaceVariant);
    column()->addWidget(message);
    column()->addWidget(actionRow(
        l10n.teamCancel(), revoke ? l10n.teamRevokeAccess() : l10n.teamRestoreAccess(), revoke));
}

void AccessDialog::submit()
{
    // The lambda captures nothing on purpose: captures live in the lambda object, which may be
    // gone when the coroutine resumes, while parameters are copied into its frame.
    auto run = [](QPointer<AccessDialog> self, QPointer<Container> container, Change change,
                  QString email, std::shared_ptr<const AppLocalizations> l10n) -> QCoro::Task<> {
        std::optional<QString> report;
        // The failure is kept for later instead of being handled in the catch blocks, because
        // co_await is not allowed inside a handler and the reread has to come first.
        std::exception_ptr failure;
        bool reread = true;
        try {
            auto sending = send(container->read(teamRepositoryProvider), change, email, l10n);
            report = co_await std::move(sending);
        } catch (const UnconfirmedWriteFailure &) {
            failure = std::current_exception(); // it may have been done: read the list again
        } catch (...) {
            failure = std::current_exception();
            // Any other failure counts as "not done", so the list on screen still holds and is not
            // read again.
            reread = false;
        }
        // The dialog stays busy until the list shows the change, so the card cannot be asked for
        // the same change again meanwhile.
        if (container && reread) {
            auto rereading = rereadTeam(*container);
            co_await std::move(rereading);
        }
        // If the dialog was destroyed during an await, the change itself stands; only its report
        // or failure goes unshown.
        if (!self)
            co_return;
        if (failure)
            self->showFailure(failure);
        else
            self->closeAfterSuccess(report);
    };
    // Everything the coroutine needs is copied here, so it reads no member of the dialog after a
    // suspension.
    startWrite([run, self = QPointer(this), container = QPointer<Container>(&m_container),
                change = m_change, email = m_member.email,
                l10n = m_l10n] { return run(self, container, change, email, l10n); });
}

} // namespace tavrik
