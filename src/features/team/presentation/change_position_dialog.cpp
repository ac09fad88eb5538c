/*
 * Lets the user pick one of the positions the server offers and saves it for one member. The
 * watched list of positions and the last picked id meet in render(), which fills the field and
 * decides whether saving is allowed; submit() sends the id the field shows. After the write the
 * staff list is reread before the dialog closes with the new position's name or shows the failure.
 * The write runs as a coroutine on copies and guarded pointers, since the dialog may go away
 * meanwhile.
 */
#include "features/team/presentation/change_position_dialog.h"

#include "core/api/frappe_exception.h"
#include "core/design/controls/text_block.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"
#include "features/team/application/team_providers.h"
#include "features/team/data/team_repository.h"
#include "features/team/presentation/position_field.h"
#include "features/team/presentation/team_dialogs.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrik {

namespace {

constexpr int changePositionMaxWidth = 600;

// The name of the position the server now reports: as the offered option names it, else as
// the application does.
QString newPositionName(const QString &id, const QList<PositionOption> &offered,
                        const AppLocalizations &l10n)
{
    // The offered options come first so that the report uses the same wording as the field; an id
    // that is not among them falls through to the application's own name.
    for (const PositionOption &option : offered)
        if (option.id == id)
            return option.localizedName(l10n);
    return EmployeePosition::fromId(id).localizedName(l10n);
}

} // namespace

// The initialisers build on each other: m_position reads m_l10n and m_selectedPositionId reads
// m_member, so those must stay declared earlier in the class. The parameter `member` is moved from
// and must not be used in the body.
ChangePositionDialog::ChangePositionDialog(Container &container, QWidget *parent, TeamMember member)
    : RequestDialog(parent, changePositionMaxWidth)
    , m_container(container)
    , m_l10n(container.read(appLocalizationsProvider))
    , m_member(std::move(member))
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_position(new PositionField(*m_l10n, false))
    , m_selectedPositionId(m_member.position.id())
{
    setObjectName(QStringLiteral("changePositionDialog"));
    const AppLocalizations &l10n = *m_l10n;
    column()->addWidget(titleRow(std::nullopt, l10n.teamChangePosition(), l10n.teamClose()));
    auto *who = new QWidget;
    auto *lines = new QVBoxLayout(who);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(2);
    auto *name = new TextBlock(m_member.displayName, TextRole::titleSmall);
    name->setWeight(600);
    auto *email = new TextBlock(m_member.email, TextRole::bodySmall);
    email->setColorRole(TextColor::onSurfaceVariant);
    lines->addWidget(name);
    lines->addWidget(email);
    auto *form = new QWidget;
    auto *fields = new QVBoxLayout(form);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(16);
    fields->addWidget(who);
    fields->addWidget(makeErrorBox(std::nullopt));
    fields->addWidget(m_position);
    column()->addWidget(scrolling(form));
    // The picked id is remembered so that a later render() offers it again instead of falling back
    // to the member's old position.
    connect(m_position, &PositionField::chosen, this, [this](const QString &id) {
        m_selectedPositionId = id;
        setConfirmAllowed(true);
    });
    column()->addWidget(actionRow(l10n.teamCancel(), l10n.teamSavePosition()));
    // This comes last, because render() works on the position field and on the confirm button,
    // which have to exist by then.
    m_scope->render();
}

void ChangePositionDialog::render()
{
    // Watching through the scope ties this dialog to the positions, so render() can run many times
    // and must set the complete state of the field and the button each time.
    m_position->setOptions(m_scope->watch(teamPositionsProvider), m_selectedPositionId, true);
    // Saving needs a position that is shown chosen.
    setConfirmAllowed(m_position->shownId().has_value());
}

void ChangePositionDialog::submit()
{
    // The shown id is asked for, not m_selectedPositionId: the remembered id may be missing from
    // the offered list, and then there is nothing to save.
    const std::optional<QString> position = m_position->shownId();
    if (!position)
        return;
    // The field is locked while the request runs, so it keeps showing what was sent. Only a
    // failure unlocks it, since success closes the dialog.
    m_position->setChoiceEnabled(false);
    // As a coroutine it takes all it needs as parameters, which live in its frame; captures would
    // be lost with the lambda object.
    auto send = [](QPointer<ChangePositionDialog> self, QPointer<Container> container,
                   TeamMember member, QString position,
                   std::shared_ptr<const AppLocalizations> l10n) -> QCoro::Task<> {
        std::optional<ChangePositionResult> result;
        std::exception_ptr failure;
        // Stays true after success and after an unconfirmed write, the two cases in which the
        // server may hold a new position.
        bool reread = true;
        try {
            const auto repository = container->read(teamRepositoryProvider);
            auto changing = repository->changePosition(member.email, position);
            result = co_await std::move(changing);
        } catch (const UnconfirmedWriteFailure &) {
            failure = std::current_exception(); // it may have been done: read the list again
        } catch (...) {
            failure = std::current_exception();
            reread = false;
        }
        // Busy until the list shows the change.
        if (container && reread) {
            auto rereading = rereadTeam(*container);
            co_await std::move(rereading);
        }
        // Both are checked again after the awaits: the dialog shows the outcome, and the container
        // supplies the position names for the report.
        if (!self || !container)
            co_return;
        if (failure) {
            self->m_position->setChoiceEnabled(true);
            self->showFailure(failure);
            co_return;
        }
        const AsyncValue<QList<PositionOption>> offered = container->read(teamPositionsProvider);
        // Without a loaded list the options are empty, and newPositionName falls back to the
        // application's name.
        const QList<PositionOption> options =
            offered.valueOrNull() ? *offered.valueOrNull() : QList<PositionOption>();
        // With no failure stored, `result` has been assigned and may be dereferenced. The name is
        // taken from the position in the reply, not from the one requested, so the report tells
        // what the server has set.
        self->closeAfterSuccess(l10n->teamPositionUpdated(
            memberNameOf(member), newPositionName(result->position, options, *l10n)));
    };
    startWrite([send, self = QPointer(this), container = QPointer<Container>(&m_container),
                member = m_member, position = *position,
                l10n = m_l10n] { return send(self, container, member, position, l10n); });
}

} // namespace tavrik
