/*
 * Collects an e-mail, a name and a position, checks them, and sends the invitation through the
 * invite controller. The offered positions are watched, and render() passes them to the field
 * together with the last picked id. submit() validates, locks the position and starts a coroutine
 * that on success closes this dialog and opens the result over the same window, and on failure
 * unlocks the field and shows the error here.
 */
#include "features/team/presentation/invite_employee_dialog.h"

#include "core/design/controls/form_field.h"
#include "core/design/controls/text_block.h"
#include "core/design/theme/glyphs.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"
#include "features/team/application/team_invite_controller.h"
#include "features/team/application/team_providers.h"
#include "features/team/domain/team_forbidden_exception.h"
#include "features/team/presentation/position_field.h"
#include "features/team/presentation/team_dialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrik {

namespace {

constexpr int inviteMaxWidth = 600;

// A refused invitation is worded as the permission failure it carries.
std::exception_ptr refusalOf(std::exception_ptr failure)
{
    // Rethrowing is the way to learn the type behind an exception_ptr. The pointer must not be
    // null; the caller passes the exception it is just handling.
    try {
        std::rethrow_exception(failure);
    } catch (const TeamForbiddenException &forbidden) {
        // make_exception_ptr copies the refusal, so the result does not depend on the caught
        // exception staying alive.
        return std::make_exception_ptr(forbidden.refusal());
    } catch (...) {
        return failure;
    }
}

} // namespace

// The position field is built from m_l10n, which therefore has to stay declared before it.
InviteEmployeeDialog::InviteEmployeeDialog(Container &container, QWidget *parent)
    : RequestDialog(parent, inviteMaxWidth)
    , m_container(container)
    , m_l10n(container.read(appLocalizationsProvider))
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_email(new FormField)
    , m_name(new FormField)
    , m_position(new PositionField(*m_l10n, true))
{
    setObjectName(QStringLiteral("inviteEmployeeDialog"));
    const AppLocalizations &l10n = *m_l10n;
    column()->addWidget(titleRow(glyph::personAdd, l10n.teamInviteEmployee(), l10n.teamClose()));
    auto *subtitle = new TextBlock(l10n.teamInviteSubtitle(), TextRole::bodyMedium);
    subtitle->setColorRole(TextColor::onSurfaceVariant);
    auto *form = new QWidget;
    auto *fields = new QVBoxLayout(form);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(16);
    fields->addWidget(subtitle);
    fields->addWidget(makeErrorBox(glyph::error));

    m_email->setObjectName(QStringLiteral("inviteEmail"));
    m_email->setLabel(l10n.teamEmailLabel());
    m_email->setHint(l10n.teamEmailHint());
    m_email->edit()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    // The validator holds its own copy of the message, because the strings' owner is not captured.
    // Blank text and "shop" are rejected, while "a@" passes: beyond the "@" the form of the
    // address is not checked here.
    m_email->setValidator([message = l10n.teamEmailInvalid()](const QString &text) {
        const QString email = text.trimmed();
        return email.isEmpty() || !email.contains(QLatin1Char('@')) ? std::optional(message)
                                                                    : std::nullopt;
    });
    m_name->setObjectName(QStringLiteral("inviteName"));
    m_name->setLabel(l10n.teamNameLabel());
    m_name->setHint(l10n.teamNameHint());
    fields->addWidget(m_email);
    fields->addWidget(m_name);
    fields->addWidget(m_position);
    column()->addWidget(scrolling(form));
    // Until the first choice the stored id is empty, so no position is preselected; afterwards it
    // carries the choice over to later renders.
    connect(m_position, &PositionField::chosen, this,
            [this](const QString &id) { m_selectedPositionId = id; });
    column()->addWidget(actionRow(l10n.teamCancel(), l10n.teamSendInvitation()));
    // Rendered once the field has been placed, so that it has its options before the dialog is
    // used.
    m_scope->render();
    m_email->edit()->setFocus();
}

void InviteEmployeeDialog::render()
{
    m_position->setOptions(m_scope->watch(teamPositionsProvider), m_selectedPositionId, false);
}

void InviteEmployeeDialog::submit()
{
    // Both fields show their messages at once.
    const bool emailValid = m_email->validate();
    const bool positionValid = m_position->validate();
    // Both results are computed beforehand, because joining the two calls with && would skip the
    // second check when the first fails.
    if (!emailValid || !positionValid)
        return;
    const std::optional<QString> position = m_position->shownId();
    if (!position)
        return; // positions still loading or failed: nothing to send yet
    // Locked only after all early returns, so a rejected form stays editable. The catch block
    // below unlocks it again.
    m_position->setChoiceEnabled(false);
    auto send = [](QPointer<InviteEmployeeDialog> self, Container *container, QString email,
                   QString name, QString position) -> QCoro::Task<> {
        try {
            auto inviting =
                container->notifier(teamInviteControllerProvider).invite(email, name, position);
            const TeamInviteResult result = co_await std::move(inviting);
            // If the dialog was destroyed during the request, the invitation stands but its result
            // is not opened.
            if (!self)
                co_return;
            // The window is fetched before closing, as the dialog may not be usable afterwards. It
            // becomes the parent of the result dialog, which must outlast this one, and is guarded
            // in case closing takes it along.
            const QPointer<QWidget> window = self->hostWindow();
            self->closeAfterSuccess(std::nullopt);
            if (window)
                openInviteSuccessDialog(*container, window, result);
        } catch (...) {
            // The failure can be handled right in this block, since nothing here has to be
            // awaited. It is dropped when there is no dialog left to show it.
            if (self) {
                self->m_position->setChoiceEnabled(true);
                self->showFailure(refusalOf(std::current_exception()));
            }
        }
    };
    // The e-mail is trimmed just as in the validator, so the text that was checked is the text
    // that is sent. A name of blanks only is sent as an empty text.
    startWrite([send, self = QPointer(this), container = &m_container,
                email = m_email->text().trimmed(), name = m_name->text().trimmed(),
                position = *position] { return send(self, container, email, name, position); });
}

} // namespace tavrik
